/*
 * Builds the source and layer button rows of a preset window, the "Freeze all" button and the
 * coloured frames behind them, and keeps their icons in step with what is on air. The constructor
 * draws the pictures once; later changes only pick a ready icon. On-air flags arrive through
 * setLayerActif and setInputActif, the PresetButtonRows rules turn them into a glyph list, and
 * showGlyph stores that list and sets the icon. GestionGlyphs replays the stored flags for a given
 * mode and slot. placeForMode has to run before placeLayerRow, which measures its row from the
 * "Freeze all" button.
 */
#include "PresetButtonBar.h"

#include "LabelLists.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

namespace Rows = PresetButtonRows;

namespace {

// Captions and names are matched by position with LayerButtonTags, so the three have to keep the
// same order and length.
const char *const LayerButtonCaptions[] = {"BkF", "Bkg", "PiP1", "PiP2", "W4", "Logo1", "Logo2"};
const char *const LayerButtonNames[] = {"SpeedButton_Layer_BkgndFRAME1", "SpeedButton_LAYER_BkgndLive",
                                        "SpeedButton_LAYER_PiP1",        "SpeedButton_LAYER_PiP2",
                                        "SpeedButton_LAYER_W4",          "SpeedButton_LAYER_Logo1",
                                        "SpeedButton_LAYER_Logo2"};

// The three lists tell a source or a layer at rest, on air in the current preset and on air
// in the next one apart by colour; the four-window set names its windows and carries a
// window mark, so a glance tells the mode.
const QSize SourceGlyphSize(32, 26);
const QSize LayerGlyphSize(58, 26);
const QSize FreezeGlyphSize(20, 12);

// The caption drawn inside a glyph. The index must lie in 0..GlyphCount - 1, as nothing is checked
// here.
QString glyphCaption(int glyph, Rows::GlyphSet set)
{
    static const char *const captions[Rows::GlyphCount] = {
        "1",     "2",    "3",    "4",    "5",    "6",    "7",    "8",     "DVI1",  "DVI2", "SDI1",
        "SDI2",  "Black", "Frame", "Live", "PiP1", "PiP2", "PiP3", "Logo1", "Logo2", "SDI3", "SDI4"};
    // In the four-window set the Live and PiP glyphs become numbered windows: glyph 14 gives W1,
    // glyph 17 gives W4.
    if (set == Rows::gsFourWindow && glyph >= 14 && glyph <= 17)
        return QStringLiteral("W%1").arg(glyph - 13);
    return QLatin1String(captions[glyph]);
}

// Draws one picture of a button: the list picks the fill colour, the set adds the window mark, and
// down gives the darker look of a checked button.
QPixmap drawGlyph(QSize size, const QString &caption, Rows::GlyphList list, Rows::GlyphSet set, bool down)
{
    // Indexed by the list value, so the order has to follow the GlyphList enumeration.
    static const QColor fills[3] = {QColor(226, 226, 226), QColor(200, 40, 40), QColor(40, 150, 60)};
    QColor fill = fills[list];
    if (set == Rows::gsFourWindow && list == Rows::glNormal)
        fill = QColor(214, 224, 240);
    if (down)
        fill = fill.darker(130);
    QPixmap picture(size);
    // A new pixmap has undefined contents; clearing it keeps the corners outside the rounded box
    // transparent.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a one-pixel outline on whole pixels, which keeps it sharp under
    // antialiasing and inside the picture.
    const QRectF box = QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(down ? QColor(40, 40, 40) : fill.darker(160), down ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 4, 4);
    // The window mark is a 7-pixel square cut by two lines into four panes, white on the coloured
    // fills so that it stays visible.
    if (set == Rows::gsFourWindow) {
        p.setPen(QPen(list == Rows::glNormal ? QColor(60, 80, 130) : Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 7, 7));
        p.drawLine(QPointF(7, 3.5), QPointF(7, 10.5));
        p.drawLine(QPointF(3.5, 7), QPointF(10.5, 7));
    }
    QFont font = p.font();
    // Captions longer than three characters need the smaller font: "SDI1" is drawn at 9 pixels,
    // "W1" at 12.
    font.setPixelSize(caption.size() > 3 ? 9 : 12);
    font.setBold(list != Rows::glNormal);
    p.setFont(font);
    p.setPen(list == Rows::glNormal ? Qt::black : Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

} // namespace

// A small rounded badge with white text. The font size follows the height, 12 giving 9 pixels, so
// the height has to exceed 3.
QPixmap PresetButtonBar::drawMark(QSize size, const QColor &colour, const QString &text)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = p.font();
    font.setPixelSize(size.height() - 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}

// The widgets are children of the window, which owns them, while the button groups belong to this
// object. Every glyph needs its button in fTabSpeedbutton before the closing loop, because
// showGlyph uses the entry without a null check.
PresetButtonBar::PresetButtonBar(QWidget *window, int designWidth)
    : QObject(window)
{
    // Behind the rows, so created first.
    buildFrames(window, designWidth);
    fSources = new QButtonGroup(this);
    // In an exclusive group Qt refuses to uncheck the checked button, so uncheckSources could not
    // clear the row. The single checked button is kept by showDown instead.
    fSources->setExclusive(false);
    for (int tag = 0; tag <= 14; ++tag) {
        auto *b = new QToolButton(window);
        b->setObjectName(tag == 0 ? QStringLiteral("SpeedButton_Black") : QStringLiteral("SpeedButton_Input%1").arg(tag));
        b->setText(tag == 0 ? QStringLiteral("Bk") : QString::number(tag));
        b->setToolTip(tag == 0 ? QStringLiteral("Black") : Labels::Tab_Source.labels[tag]);
        b->setAccessibleName(b->toolTip());
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setIconSize(SourceGlyphSize);
        fSources->addButton(b, tag);
        fSourceButtons[std::size_t(tag)] = b;
        // The same button is reachable by its tag for layout and checking, and by its glyph index
        // for icon changes.
        fTabSpeedbutton[std::size_t(Rows::InputGlyph(tag))] = b;
    }

    fLayers = new QButtonGroup(this);
    fLayers->setExclusive(false);
    for (std::size_t i = 0; i < LayerButtonTags.size(); ++i) {
        const int tag = LayerButtonTags[i];
        auto *b = new QToolButton(window);
        b->setObjectName(QLatin1String(LayerButtonNames[i]));
        b->setText(QLatin1String(LayerButtonCaptions[i]));
        b->setToolTip(Labels::Tab_LayerName.labels[tag]);
        b->setAccessibleName(b->toolTip());
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setIconSize(LayerGlyphSize);
        fLayers->addButton(b, tag);
        // Indexed by tag, not by position in the row; a tag without a button leaves a null entry.
        fLayerButtons[std::size_t(tag)] = b;
        fTabSpeedbutton[std::size_t(Rows::LayerGlyph(tag))] = b;
    }
    // It belongs to neither group nor button array, so setEnabled and showDown leave it alone. Its
    // icon and place come from placeForMode.
    fFreezeAll = new QToolButton(window);
    fFreezeAll->setObjectName(QStringLiteral("SpeedButton_Freeze_InputActif"));
    fFreezeAll->setStyleSheet(downStateStyle());
    fFreezeAll->setText(QStringLiteral("Freeze all"));
    fFreezeAll->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fFreezeAll->setIconSize(FreezeGlyphSize);
    // Its caption has to fit under the glyph in the narrow place beside the layer buttons.
    QFont small = fFreezeAll->font();
    small.setPixelSize(10);
    fFreezeAll->setFont(small);
    buildGlyphs();
    for (int glyph = 0; glyph < Rows::GlyphCount; ++glyph)
        showGlyph(glyph, Rows::glNormal);
}

// Prepares an icon for each combination of set, list and glyph. Each icon holds an Off and an On
// picture, so Qt swaps them itself when the button is checked and no code here has to redraw it.
void PresetButtonBar::buildGlyphs()
{
    for (auto set : {Rows::gsProject, Rows::gsFourWindow})
        for (auto list : {Rows::glNormal, Rows::glCurrent, Rows::glPreview})
            for (int glyph = 0; glyph < Rows::GlyphCount; ++glyph) {
                // Glyphs 13 to 19 belong to the layer row and take the wide size; 20 and 21 are
                // sources again, SDI3 and SDI4.
                const bool layer = glyph >= 13 && glyph <= 19;
                const QSize size = layer ? LayerGlyphSize : SourceGlyphSize;
                const QString caption = glyphCaption(glyph, set);
                QIcon icon;
                icon.addPixmap(drawGlyph(size, caption, list, set, false), QIcon::Normal, QIcon::Off);
                icon.addPixmap(drawGlyph(size, caption, list, set, true), QIcon::Normal, QIcon::On);
                fImageLists[set][list][std::size_t(glyph)] = icon;
            }
    // Freeze all: for the outputs in the matrix mode, for the next preset, for the current one.
    const QColor freezeColours[3] = {QColor(40, 90, 180), QColor(40, 150, 60), QColor(200, 40, 40)};
    for (int i = 0; i < 3; ++i)
        fImageList_Freeze[std::size_t(i)] = QIcon(drawMark(FreezeGlyphSize, freezeColours[i], QStringLiteral("*")));
}

// The frames around the two button rows tell which preset the window edits.
void PresetButtonBar::buildFrames(QWidget *window, int designWidth)
{
    const char *const names[3] = {"Image_CadreBpsOutput", "Image_CadreBpsMain", "Image_CadreBpsPreview"};
    const QColor colours[3] = {QColor(40, 90, 180), QColor(200, 40, 40), QColor(40, 150, 60)};
    // The frame starts 2 pixels above the source row and ends 1 pixel below the layer row.
    const QRect place(0, SourceRowTop - 2, designWidth, LayerRowTop + Rows::FreezeAllHeight - SourceRowTop + 3);
    for (int i = 0; i < 3; ++i) {
        QPixmap picture(place.size());
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        QColor tint = colours[i];
        tint.setAlpha(40);
        p.setPen(QPen(colours[i], 2));
        p.setBrush(tint);
        p.drawRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1));
        // Painting has to be finished before the label takes the picture.
        p.end();
        auto *label = new QLabel(window);
        label->setObjectName(QLatin1String(names[i]));
        label->setGeometry(place);
        label->setPixmap(picture);
        // Clicks between the buttons pass through the frame to the window beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setVisible(false);
        fFrames[std::size_t(i)] = label;
    }
}

QToolButton *PresetButtonBar::sourceButton(int tag) const
{
    return tag >= 0 && tag < int(fSourceButtons.size()) ? fSourceButtons[std::size_t(tag)] : nullptr;
}

// Returns null for a tag out of range and also for a layer without a button, so callers have to
// check the result.
QToolButton *PresetButtonBar::layerButton(int tag) const
{
    return tag >= 0 && tag < int(fLayerButtons.size()) ? fLayerButtons[std::size_t(tag)] : nullptr;
}

void PresetButtonBar::setEnabled(bool on)
{
    for (QToolButton *b : fSourceButtons)
        b->setEnabled(on);
    for (QToolButton *b : fLayerButtons)
        if (b)
            b->setEnabled(on);
}

// visible holds inputs 1 to 14 at indexes 0 to 13. A negative left means the input gets no place
// and is hidden; Black is not part of the list and follows directly at the row's end.
void PresetButtonBar::placeSourceRow(const QList<bool> &visible)
{
    const Rows::RowLayout row = Rows::LayoutRow(visible, Rows::SourceRowSpan);
    for (int k = 1; k <= 14; ++k) {
        QToolButton *b = fSourceButtons[std::size_t(k)];
        const int left = row.lefts[k - 1];
        b->setVisible(left >= 0);
        if (left >= 0)
            b->setGeometry(left, SourceRowTop, row.width, Rows::FreezeAllHeight);
    }
    black()->setGeometry(row.end, SourceRowTop, BlackWidth, Rows::FreezeAllHeight);
}

void PresetButtonBar::placeLayerRow(const QList<bool> &visible)
{
    // The row may reach only to just before "Freeze all". Until placeForMode has positioned that
    // button its x is 0, which would leave a span of -1.
    const Rows::RowLayout row = Rows::LayoutRow(visible, fFreezeAll->x() - 1);
    for (std::size_t i = 0; i < LayerButtonTags.size(); ++i) {
        QToolButton *b = fLayerButtons[std::size_t(LayerButtonTags[i])];
        const int left = row.lefts[int(i)];
        b->setVisible(left >= 0);
        if (left >= 0)
            b->setGeometry(left, LayerRowTop, row.width, Rows::FreezeAllHeight);
    }
}

void PresetButtonBar::placeForMode(int mode, int slot)
{
    const Rows::Place place = Rows::FreezeAllPlace(mode);
    fFreezeAll->setGeometry(place.left, Rows::FreezeAllTop, place.width, Rows::FreezeAllHeight);
    fFreezeAll->setVisible(true);
    // The icons run outputs, next, current, whereas the frames below run outputs, main, preview:
    // slot 0 takes icon 2 but frame 1, both red.
    fFreezeAll->setIcon(fImageList_Freeze[mode == 1 ? 0 : slot == 0 ? 2 : 1]);
    fFrames[0]->setVisible(mode == 1);
    fFrames[1]->setVisible(mode != 1 && slot == 0);
    fFrames[2]->setVisible(mode != 1 && slot != 0);
}

// Checks the button of the edited layer and of its source, and unchecks the others. A source
// outside 0..14 leaves the whole source row up.
void PresetButtonBar::showDown(int mode, int layer, int source)
{
    int down = layer;
    // In the matrix mode a pair of layers shares one button: layers 4 and 5 both light tag 3,
    // layers 6 and 7 light tag 6, and those outside the pairs fall back to tag 0.
    if (mode == 1)
        down = (layer == 2 || layer == 3) ? 2 : (layer == 4 || layer == 5) ? 3 : (layer == 6 || layer == 7) ? 6 : 0;
    for (int tag : LayerButtonTags)
        fLayerButtons[std::size_t(tag)]->setChecked(tag == down);
    for (int tag = 0; tag <= 14; ++tag)
        fSourceButtons[std::size_t(tag)]->setChecked(tag == source);
}

void PresetButtonBar::uncheckSources()
{
    for (QToolButton *b : fSourceButtons)
        b->setChecked(false);
}

// The single place where a state glyph reaches its button. The list is remembered so that
// GestionGlyphs can redraw the glyph from another set.
void PresetButtonBar::showGlyph(int glyph, Rows::GlyphList list)
{
    if (glyph < 0 || glyph >= Rows::GlyphCount)
        return;
    fGlyphShown[std::size_t(glyph)] = list;
    fTabSpeedbutton[std::size_t(glyph)]->setIcon(fImageLists[fGlyphSet][list][std::size_t(glyph)]);
}

void PresetButtonBar::showGlyphs(const Rows::GlyphChanges &changes)
{
    for (const auto &[glyph, list] : changes)
        showGlyph(glyph, list);
}

void PresetButtonBar::GestionGlyphs(const GlyphContext &c)
{
    // The set has to be chosen first, because showGlyph takes its icons from it.
    fGlyphSet = Rows::GlyphSetOf(c.mode);
    for (int layer : LayerButtonTags)
        showGlyph(Rows::LayerGlyph(layer), Rows::LayerGlyphList(layer, fLayerActif[std::size_t(layer)], c.mode, c.slot));
    if (c.mode == 1)
        setInputActif(0, fInputActif[0], c); // the matrix mode redraws the whole row
    else
        for (int input = 1; input <= 14; ++input)
            setInputActif(input, fInputActif[std::size_t(input)], c);
    // A set changed under a glyph keeps its state.
    for (int glyph = 0; glyph < Rows::GlyphCount; ++glyph)
        showGlyph(glyph, fGlyphShown[std::size_t(glyph)]);
}

// Stores the flag and recolours the layer's button; a layer without a glyph is ignored and its
// flag stays unset.
void PresetButtonBar::setLayerActif(int layer, bool onAir, const GlyphContext &c)
{
    if (layer < 0 || layer >= LayerCount || Rows::LayerGlyph(layer) < 0)
        return;
    fLayerActif[std::size_t(layer)] = onAir;
    showGlyph(Rows::LayerGlyph(layer), Rows::LayerGlyphList(layer, onAir, c.mode, c.slot));
}

bool PresetButtonBar::layerActif(int layer) const
{
    return layer >= 0 && layer < LayerCount && fLayerActif[std::size_t(layer)];
}

// Stores the flag, then applies whatever glyph changes the rules return, which may concern more
// than this input's own button.
void PresetButtonBar::setInputActif(int input, bool onAir, const GlyphContext &c)
{
    if (input < 0 || input > 14)
        return;
    fInputActif[std::size_t(input)] = onAir;
    showGlyphs(Rows::InputGlyphs(input, onAir, c.mode, c.slot, c.next, c.current, c.dev));
}

bool PresetButtonBar::inputActif(int input) const
{
    return input >= 0 && input <= 14 && fInputActif[std::size_t(input)];
}

// Each call flips the phase, shows the glyphs for it and returns the new phase. The blinking look
// is stored like any other state, so a GestionGlyphs between two calls starts from it.
bool PresetButtonBar::blink(const GlyphContext &c)
{
    fClignoPhase = !fClignoPhase;
    showGlyphs(Rows::BlinkGlyphs(fClignoPhase, c.next, c.current));
    return fClignoPhase;
}
