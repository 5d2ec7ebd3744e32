#pragma once

// A page on a loopback link: what the page would send is captured, and device reports are
// fed in as received text. Tests that need more around the page (a layer pick, a
// capability table, a second page) derive.

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "common/LoopbackLink.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

template<typename Page>
struct PageFixture
{
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    LoopbackLink link{driver, &session.variables()};
    std::unique_ptr<Page> page;
    QStringList &sent = link.sent;
    // Windows searched after the page, for tests that bind one report to several.
    QList<QWidget *> alsoSearched;

    PageFixture() { page = std::make_unique<Page>(session); }
    PageFixture(const PageFixture &) = delete;
    PageFixture &operator=(const PageFixture &) = delete;

    // Report lines without the last line end; an empty text feeds nothing, not an empty line.
    void receive(const QString &lines) { link.receive(lines); }
    // Text exactly as it comes over the link, line ends and all.
    void receiveText(const QString &text) { link.receiveText(text); }

    // A control the page must have: a wrong name is a broken test, not a failed check.
    template<typename T = QWidget>
    T *find(const QString &name)
    {
        T *w = page->template findChild<T *>(name);
        for (QWidget *other : alsoSearched)
            if (!w)
                w = other->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QStringList take() { return link.take(); }
    bool shown(const QString &name) { return find(name)->isVisibleTo(page.get()); }
};
