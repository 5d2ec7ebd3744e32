// Writes the custom controls as PNG files into the folder given (default: the current one),
// to look at them without a console.
#include "AudioBalance.h"
#include "AudioLevel.h"
#include "DoubleItems.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

namespace {

// Three times as large, one pixel to a 3 x 3 block, so single columns can be told apart.
void save(const QImage &image, const QDir &out, const QString &name)
{
    image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(out.filePath(name));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QWidget audio;
    audio.resize(257, 4 * 60 + 10);
    const auto place = [&](AudioControlBase *c, int row) { c->move(10, 5 + row * 60); };
    auto *master = new TAudioLevel(&audio);
    master->SetCaption(QStringLiteral("Master"));
    master->SetColorAsk(Qt::red);
    master->SetMax(255);
    master->SetPosition(255);
    place(master, 0);
    auto *input = new TAudioLevel(&audio);
    input->SetCaption(QStringLiteral("Input 1"));
    input->SetColorAsk(QColor(0x75, 0x75, 0xFF));
    input->SetMax(255);
    input->SetPosition(90);
    place(input, 1);
    auto *balance = new TAudioBalance(&audio);
    balance->SetCaption(QStringLiteral("Balance"));
    balance->SetColorAskLeft(QColor(0x62, 0x62, 0xFF));
    balance->SetColorAskRight(QColor(0x95, 0x95, 0xFF));
    balance->SetMax(90);
    balance->SetPosition(45);
    place(balance, 2);
    auto *side = new TAudioBalance(&audio);
    side->SetMax(90);
    side->SetPosition(20);
    place(side, 3);
    save(audio.grab().toImage(), out, QStringLiteral("audio_controls.png"));
    for (auto which : {AudioControlBase::PictureLeftPressed, AudioControlBase::PictureRightPressed})
        save(master->picture(which), out, QStringLiteral("audio_picture_%1.png").arg(int(which)));

    // The SDI channel lists: one collapsed on two choices, one collapsed on a shared choice,
    // one open at the bottom of its owner with the mouse on a right box.
    QWidget sdi;
    sdi.resize(3 * 190 + 20, 300);
    QStringList chans;
    for (int i = 0; i < 16; ++i)
        chans << QStringLiteral("%1 - Ch. %2").arg(QChar(u'A' + i / 4)).arg(i % 4 + 1);
    QList<TDoubleItems *> lists;
    for (int k = 0; k < 3; ++k) {
        auto *items = new TDoubleItems(&sdi);
        items->setGeometry(5 + k * 190, 300 - 28 - 28, 180, 28);
        items->SetCaption(QStringLiteral("SDI %1").arg(k + 1));
        items->PutMenuArrayOfString(chans);
        items->SetItemIndex_Left(k == 1 ? 5 : 2);
        items->SetItemIndex_Right(k == 1 ? 5 : 3);
        lists << items;
    }
    lists[2]->SetVisibledOnlyChecked(false);
    sdi.show();
    for (TDoubleItems *items : lists) {
        while (items->AnimationRunning())
            items->AnimationTick();
    }
    const QRect box = lists[2]->rows().at(7).RectB;
    QMouseEvent hover(QEvent::MouseMove, box.center(), lists[2]->mapToGlobal(box.center()), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lists[2], &hover);
    save(sdi.grab().toImage(), out, QStringLiteral("double_items.png"));
    return 0;
}
