#include "DeviceModel.h"

#include <array>

namespace DeviceModel {

bool ReturnDevValid(int code)
{
    return code >= 74 && code <= 75;
}

QString ModelName(int code)
{
    switch (code) {
    case 74: case 76: case 78: case 80: case 81: case 82: case 83: case 85: case 91: case 93: case 94:
        return QStringLiteral("Ostrel300");
    case 75: case 79: case 84: case 92: case 95:
        return QStringLiteral("Ostrel200");
    default:
        return QString();
    }
}

QString ModeName(int mode)
{
    switch (mode) {
    case 0: return QStringLiteral("Mixer");
    case 1: return QStringLiteral("Matrix");
    case 2: return QStringLiteral("Tessaview");
    case 3: return QStringLiteral("Embedded Softedge");
    default: return QString();
    }
}

namespace {
using Column = std::array<quint16, Cap::RowCount>;

// The two models this console drives. Other codes are refused before any of their
// capabilities could matter, so they only say that the sync-loss "None" item exists.
constexpr Column model74 = {
    1,                         // 0 "None" of the sync-loss list
    1, 1, 1, 1, 1, 1, 1, 1,    // 1..8 analog inputs
    1, 1,                      // 9, 10 DVI inputs
    1, 1, 0, 0,                // 11..14 SDI inputs
    1, 2, 8, 8,                // 15 logo layers, 16 count, 17 logo memories, 18 frame memories
    0,                         // 19
    8, 2, 2,                   // 20..22 audio inputs: analog, DVI, SDI
    1, 1, 0, 2,                // 23 second output, 24 video output option, 25, 26 audio outputs
    1, 1, 0, 0,                // 27..30 modes: Mixer, Matrix, Tessaview, Embedded Softedge
    0, 1, 1, 1, 1, 1, 0, 0,    // 31..38 preset window options
    0, 0, 1,                   // 39, 40, 41
    1, 1, 0,                   // 42, 43 PiP layers, 44 extra button
    0, 0,                      // 45, 46
    1, 1, 1,                   // 47..49 keying controls
    4, 1, 1, 1,                // 50 preset memories, 51 front-panel T-bar, 52 Dynamic Fit, 53 Transparent
    0, 0, 0, 1,                // 54, 55, 56 mosaic, 57 copy commands
};
constexpr Column model75 = {
    1,
    1, 1, 1, 1, 1, 1, 1, 0,
    1, 1,
    1, 1, 0, 0,
    1, 2, 7, 7,
    0,
    7, 2, 2,
    1, 0, 0, 2,
    1, 0, 0, 0,
    0, 1, 1, 1, 1, 1, 0, 0,
    0, 0, 1,
    1, 1, 0,
    0, 0,
    1, 1, 1,
    4, 0, 1, 1,
    0, 0, 0, 1,
};
} // namespace

quint16 Capability(int row, int code)
{
    if (row < 0 || row >= Cap::RowCount || code < FirstModelCode || code > LastModelCode)
        return 0;
    if (code == 74)
        return model74[std::size_t(row)];
    if (code == 75)
        return model75[std::size_t(row)];
    return row == Cap::SyncLossNone ? 1 : 0;
}

bool ModePageShown(int code)
{
    const int offered = Capability(Cap::MixerMode, code) + Capability(Cap::MatrixMode, code)
                        + Capability(Cap::TessaviewMode, code) + Capability(Cap::EmbeddedSoftedgeMode, code);
    return offered > 1 || (code >= 93 && code <= 95);
}

bool VideoOutShown(int code, quint16 opt)
{
    return (opt & 4) != 0 && Capability(Cap::VideoOutputOption, code) != 0;
}

bool LogoFramePageShown(int code)
{
    return Capability(Cap::LogoLayers, code) != 0 || Capability(Cap::LogoLayerCount, code) != 0;
}

} // namespace DeviceModel
