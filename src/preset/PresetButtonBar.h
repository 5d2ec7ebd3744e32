#pragma once

#include "PresetButtonRows.h"

#include <QIcon>
#include <QObject>

#include <array>

class QButtonGroup;
class QLabel;
class QToolButton;
class QWidget;

// The preset window's two button rows (the sources with Black, the layers with "Freeze
// all"), the frames around them that tell which preset the window edits, and the glyphs of
// every button: one picture per glyph slot, state and set, painted once when the window is
// made. What a row offers and where each button goes is decided by PresetButtonRows; this
// class only applies it to its buttons.
// A latching button that is down must read as down at a glance across the room, not as
// the style's faint grey: the lock and freeze buttons share this look.
inline QString downStateStyle()
{
    return QStringLiteral("QToolButton:checked { background-color: #2f6fd6; color: white;"
                          " border: 2px solid #123f8a; border-radius: 3px; }");
}

class PresetButtonBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int SourceRowTop = 335;
    static constexpr int LayerRowTop = 368;
    static constexpr int BlackWidth = 35;
    static constexpr int LayerCount = 8;
    // The layers a button of the layer row selects, left to right (the Tag of each).
    static constexpr std::array<int, 7> LayerButtonTags = {0, 2, 3, 4, 5, 6, 7};

    // The buttons are children of window, which is designWidth wide.
    PresetButtonBar(QWidget *window, int designWidth);

    QButtonGroup *sources() const { return fSources; }
    QButtonGroup *layers() const { return fLayers; }
    QToolButton *sourceButton(int tag) const;
    QToolButton *layerButton(int tag) const;
    QToolButton *black() const { return fSourceButtons[0]; }
    QToolButton *freezeAll() const { return fFreezeAll; }
    QToolButton *TabSpeedbutton(int glyph) const { return fTabSpeedbutton[std::size_t(glyph)]; }
    QLabel *frame(int index) const { return fFrames[std::size_t(index)]; } // output, main, preview
    const QIcon &Glyph(PresetButtonRows::GlyphSet set, PresetButtonRows::GlyphList list, int glyph) const
    {
        return fImageLists[set][list][std::size_t(glyph)];
    }
    const QIcon &ImageList_Freeze(int index) const { return fImageList_Freeze[std::size_t(index)]; }
    // A small framed picture with a text: the outputs and the freeze states.
    static QPixmap drawMark(QSize size, const QColor &colour, const QString &text);

    // Every source and layer button at once.
    void setEnabled(bool on);
    void placeSourceRow(const QList<bool> &visible);
    void placeLayerRow(const QList<bool> &visible);
    // The frames and "Freeze all" for the mode and the slot.
    void placeForMode(int mode, int slot);
    // The layer button down for the selected layer, the source button of its source.
    void showDown(int mode, int layer, int source);
    void uncheckSources();

    // On-air flags, and the glyphs they give for the mode, the slot and the edited layer's
    // sources in the next and current presets.
    struct GlyphContext
    {
        int mode = 0;
        int slot = 0;
        int next = 0;
        int current = 0;
        int dev = 0;
    };
    void setLayerActif(int layer, bool onAir, const GlyphContext &c);
    bool layerActif(int layer) const;
    void setInputActif(int input, bool onAir, const GlyphContext &c);
    bool inputActif(int input) const;
    // Every glyph again, from the set of the mode.
    void GestionGlyphs(const GlyphContext &c);
    // The matrix mode's blink, one phase per call.
    bool blink(const GlyphContext &c);

private:
    void buildFrames(QWidget *window, int designWidth);
    void buildGlyphs();
    void showGlyph(int glyph, PresetButtonRows::GlyphList list);
    void showGlyphs(const PresetButtonRows::GlyphChanges &changes);

    QButtonGroup *fSources = nullptr;
    QButtonGroup *fLayers = nullptr;
    std::array<QToolButton *, 15> fSourceButtons{}; // by Tag: 0 Black, 1..14 inputs
    std::array<QToolButton *, 8> fLayerButtons{};   // by Tag, 1 unused
    QToolButton *fFreezeAll = nullptr;
    std::array<QLabel *, 3> fFrames{};
    std::array<QToolButton *, PresetButtonRows::GlyphCount> fTabSpeedbutton{};
    // [set][list][glyph]
    std::array<std::array<std::array<QIcon, PresetButtonRows::GlyphCount>, 3>, 2> fImageLists;
    std::array<QIcon, 3> fImageList_Freeze;
    std::array<PresetButtonRows::GlyphList, PresetButtonRows::GlyphCount> fGlyphShown{};
    PresetButtonRows::GlyphSet fGlyphSet = PresetButtonRows::gsProject;
    std::array<bool, LayerCount> fLayerActif{};
    std::array<bool, 15> fInputActif{}; // [0] none, [1..14] inputs
    bool fClignoPhase = false;
};
