#pragma once

// The console window started on a settings file of its own that names a running
// simulator over TCP, shown, and waited for until the device's load has been shown.

#include "Form_Main.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

inline bool StartLoaded(TForm_Main &w, const SimProcess &sim, const QString &folder, int ms = 60000)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("Ostrel300-%1.ini").arg(sim.port()));
    if (!WriteTcpSettings(ini, sim.port()))
        return false;
    w.Start(ini);
    w.show();
    QDeadlineTimer deadline(ms);
    while (!w.Session().deviceLoaded() && !deadline.hasExpired())
        QTest::qWait(20);
    return w.Session().deviceLoaded();
}
