#pragma once

// What every fuzz target shares: the check of an invariant, which aborts so that libFuzzer
// keeps the input, and the one application object of the process.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace FuzzCheck {

[[noreturn]] inline void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

// Sockets, timers and files of the code under test want an application object; one for
// the process.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// The lengths of the first `count` pieces of a cut input: little-endian 16-bit numbers
// from byte `pos` on, as many as the input holds. `pos` ends where the text begins.
inline std::vector<std::size_t> readCuts(const std::uint8_t *data, std::size_t size, std::size_t count,
                                         std::size_t &pos)
{
    count = std::min(count, (size - std::min(pos, size)) / 2);
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < count; ++i, pos += 2)
        lengths.push_back(std::size_t(data[pos]) | std::size_t(data[pos + 1]) << 8);
    return lengths;
}

// A path in the process's own temporary folder.
inline QString tempPath(const QString &name)
{
    static const QTemporaryDir dir;
    if (!dir.isValid())
        fail("a temporary folder", __FILE__, __LINE__);
    return dir.filePath(name);
}

// Writes the input to a file of that name in the temporary folder; returns its path.
inline QString writeInput(const QString &name, const unsigned char *data, std::size_t size)
{
    const QString path = tempPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("the input written to a file", __FILE__, __LINE__);
    return path;
}

} // namespace FuzzCheck

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            FuzzCheck::fail(#cond, __FILE__, __LINE__);                                                                \
    } while (0)
