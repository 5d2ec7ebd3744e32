#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

#include <optional>
#include <utility>

// What the main window decides without a window: its pages and their names, what opening
// one page after another asks of the device, the caption, the stand-by item a report
// marks and the writes of a projector message.
namespace MainWindowLogic {

enum Page {
    pgConnection, pgMode, pgInput, pgOutput, pgVideoOut, pgImage, pgLogoFrame, pgKeying, pgAudio, pgControl,
    PageCount
};
// The object names of the page sheets and the captions of the strip's buttons.
extern const char *const PageNames[PageCount];
extern const char *const PageCaptions[PageCount];

// The pages that were on show when the strip last came to rest.
struct PageMemory
{
    bool logoFrame = false;
    bool connection = false;
    bool keying = false;
};

// What the strip coming to rest on a page (or on none, -1) asks for, in this order: a
// logo recording mode, the connection dialog reloaded, the layer block moved onto the
// page, the colour grabber stopped.
struct PageChange
{
    std::optional<int> pmode;
    bool reloadDialog = false;
    bool moveLayerBlock = false;
    bool stopKeyingGrab = false;
    PageMemory memory;
};
PageChange PageChangeOf(int open, const PageMemory &before);

// The pages that take the layer status block.
bool TakesLayerBlock(int page);
// The block's top on a page: on Keying only one preset's grid shows, the current one in
// Matrix (mode 1), the next one otherwise, which sits one area lower.
int LayerBlockTop(int page, int switcherMode, int nextAreaTop);

// The caption for a model and a mode. The mode's name is remembered: an unknown mode
// keeps the last known one. No title while the model or the mode has no name.
struct Caption
{
    QString modeName;
    QString title; // empty: the title stays as it is
};
Caption CaptionOf(int dev, int switcherMode, const QString &lastModeName);
// The mode name remembered for a reported mode while no device is connected.
QString ModeNameOrLast(int switcherMode, const QString &lastModeName);

// The stand-by menu item a reported STDBYREQUEST marks: 0 "Wake Up", 1 "Stand By";
// nothing for any other value, which leaves the marking as it is.
enum class StandByItem { StandBy, WakeUp };
std::optional<StandByItem> StandByItemOfValue(int value);

// The (element, value) writes of a projector message: the codes and the 0 that ends them,
// never past the codes given.
QVector<std::pair<int, int>> MessageWrites(int count, const QVector<int> &codes);

// The status bar's connection text once the link is down: a device still dumping (DIESE
// at 1) is on its way out.
QString NotConnectedText(bool dumping);

// How far the dump is: "1,240 of 4,588", the elements reported of those asked, in the
// locale's digits and always with its thousands separator. Never more reported than asked.
QString DumpCountText(qint64 reported, qint64 asked, const QLocale &locale = QLocale());

} // namespace MainWindowLogic
