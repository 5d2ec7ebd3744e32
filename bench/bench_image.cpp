// bench_image: figures of the Image page, printed, never asserted.
//   - switching the page to another input: every row re-reads its element, the groups
//     follow the input's signal, and the page is repainted (target: under 16 ms).
// The page sits on a driver whose link is never opened, its mirror filled as a device's
// would be. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "Page_Image.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "Dictionary.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    driver.SetConType(ctRS232);
    // Alternate computer and SDI inputs, so that each switch also changes the groups shown.
    QByteArray dump;
    for (int i = 0; i < 14; ++i) {
        dump += QStringLiteral("iK%1,%2\r\nsF%1,%3\r\nss%1,%4\r\nsM%1,%5\r\nSH%1,%6\r\n")
                    .arg(i)
                    .arg(i % 2 ? 12 : 6)
                    .arg(i % 2 ? 8 : 20)
                    .arg(i % 2 ? 2 : 0)
                    .arg(1000 + i * 20)
                    .arg(i * 100)
                    .toLatin1();
    }
    driver.RS232RcvCallBack(dump);

    TPage_Image page(session);
    page.Pick.ValSelected = [] { return true; };
    page.resize(1008, 640);
    page.show();
    QApplication::processEvents();

    std::vector<double> ms;
    QElapsedTimer t;
    for (int run = 0; run < 20; ++run) {
        for (int input = 0; input < 14; ++input) {
            t.start();
            page.SetTabSheet_Image_DIM_INPUT(input);
            page.repaint();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.3f ms   worst %7.3f ms   (%zu runs; target 16 ms)\n", "Image page to another input",
                ms[ms.size() / 2], ms.back(), ms.size());
    return 0;
}
