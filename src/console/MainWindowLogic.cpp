/*
 * Every function here works from its arguments alone and keeps nothing between calls. The caller
 * holds the state: the PageMemory and the mode name that one call returns go back in at the next,
 * which is how leaving a page or an unknown mode is noticed. Both page tables are indexed by the
 * Page enum and must keep its order.
 */
#include "MainWindowLogic.h"

#include "DeviceModel.h"

namespace MainWindowLogic {

const char *const PageNames[PageCount] = {"TabSheet_RS232",     "TabSheet_Mode",   "TabSheet_Input", "TabSheet_Output",
                                          "TabSheet_VideoOut",  "TabSheet_Image",  "TabSheet_LogoFrame",
                                          "TabSheet_Keying",    "TabSheet_Audio",  "TabSheet_Control"};
const char *const PageCaptions[PageCount] = {"Connection", "Mode",         "Input",  "Output", "Video Out",
                                             "Image",      "Logos/Frames", "Keying", "Audio",  "Control"};

PageChange PageChangeOf(int open, const PageMemory &before)
{
    // pmode stays empty when the logo page is neither open now nor was before; resting on it again
    // asks for 2 again.
    PageChange c;
    // The device records a logo only while its page is on show.
    if (open == pgLogoFrame)
        c.pmode = 2;
    else if (before.logoFrame)
        c.pmode = 0;
    c.reloadDialog = open == pgConnection;
    c.moveLayerBlock = TakesLayerBlock(open);
    // The colour grabber works for the page that shows it, never left behind.
    c.stopKeyingGrab = (open == pgKeying) != before.keying;
    // Built from the open page alone, so -1 clears all three flags.
    c.memory = {open == pgLogoFrame, open == pgConnection, open == pgKeying};
    return c;
}

bool TakesLayerBlock(int page)
{
    return page == pgImage || page == pgLogoFrame || page == pgKeying;
}

int LayerBlockTop(int page, int switcherMode, int nextAreaTop)
{
    // A nextAreaTop of 300 gives -300, which lifts the block until its next area lies at the
    // page's top.
    return page == pgKeying && switcherMode != 1 ? -nextAreaTop : 0;
}

Caption CaptionOf(int dev, int switcherMode, const QString &lastModeName)
{
    Caption c{ModeNameOrLast(switcherMode, lastModeName), {}};
    const QString model = DeviceModel::ModelName(dev);
    if (!model.isEmpty() && !c.modeName.isEmpty())
        c.title = model + QStringLiteral(" - ") + c.modeName;
    return c;
}

QString ModeNameOrLast(int switcherMode, const QString &lastModeName)
{
    const QString mode = DeviceModel::ModeName(switcherMode);
    return mode.isEmpty() ? lastModeName : mode;
}

std::optional<StandByItem> StandByItemOfValue(int value)
{
    switch (value) {
    case 0: return StandByItem::WakeUp;
    case 1: return StandByItem::StandBy;
    default: return std::nullopt;
    }
}

QVector<std::pair<int, int>> MessageWrites(int count, const QVector<int> &codes)
{
    QVector<std::pair<int, int>> writes;
    // Up to count + 1 writes, the last for the ending 0: count 2 with three codes writes elements
    // 0, 1 and 2. A negative count writes none.
    for (int i = 0; i <= count && i < codes.size(); ++i)
        writes.append({i, codes[i]});
    return writes;
}

QString NotConnectedText(bool dumping)
{
    return dumping ? QStringLiteral("Please wait device deconnection...") : QStringLiteral("Device not connected");
}

QString DumpCountText(qint64 reported, qint64 asked, const QLocale &locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Raised to 0 first, because qBound needs an upper bound that is not below its lower one.
    asked = qMax<qint64>(asked, 0);
    reported = qBound<qint64>(0, reported, asked);
    return grouped.toString(reported) + QStringLiteral(" of ") + grouped.toString(asked);
}

} // namespace MainWindowLogic
