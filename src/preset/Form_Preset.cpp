#include "Form_Preset.h"

#include "GestionSlide.h"

#include "BindingWidgets.h"
#include "CadreLayer_Orvia.h"
#include "DeviceModel.h"
#include "EditUpDown.h"
#include "LayerAttributes.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPainter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace PageTable;
namespace Rows = PresetButtonRows;

namespace {

// The pictures a frame layer or a logo layer can show, with the texts of the picture list:
// its "No picture" and its frames or logos. PE_INPUTNUM holds the picture's number among
// its kind, 1..8, where the picture list counts frames after logos.
Labels::TLabelList pictureList(const char *name, int first)
{
    const Labels::TLabelList &all = Labels::Tab_PCAPTURE_INDEX;
    Labels::TLabelList l{name, {all.labels[0]}, {0}};
    for (int n = 1; n <= 8; ++n) {
        l.labels << all.labels[first + n - 1];
        l.values << n;
    }
    return l;
}

// Made on first use: the picture list is itself built when the program starts.
const Labels::TLabelList &frameList()
{
    static const Labels::TLabelList list = pictureList("FrameList", 9);
    return list;
}

const Labels::TLabelList &logoList()
{
    static const Labels::TLabelList list = pictureList("LogoList", 1);
    return list;
}

enum { PositionArea, ZoomArea, AlphaArea };

// The selected layer's geometry; the index is [DIM_PRESET][DIM_LAYER].
const TControl LayerTable[] = {
    {.name = "PE_POS_H", .caption = "Position H", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_H,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767},
    {.name = "PE_POS_V", .caption = "Position V", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_V,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767},
    {.name = "PE_SIZE_H", .caption = "Size H", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_H,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767},
    {.name = "PE_SIZE_V", .caption = "Size V", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_V,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767},
    {.name = "PE_CROP_WIN_POS_H", .caption = "Position H", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_POS_H, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Float},
    {.name = "PE_CROP_WIN_POS_V", .caption = "Position V", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_POS_V, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Float},
    {.name = "PE_CROP_WIN_SIZE_H", .caption = "Zoom H", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_SIZE_H, .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 100,
     .shownMax = 1000},
    {.name = "PE_CROP_WIN_SIZE_V", .caption = "Zoom V", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_SIZE_V, .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 100,
     .shownMax = 1000},
    {.name = "PE_ALPHA", .caption = "Alpha", .area = AlphaArea, .place = pSlider, .variable = Var::PE_ALPHA,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 100},
};

// The selected layer's border; the index is [DIM_PRESET][DIM_LAYER].
const TControl BorderTable[] = {
    {.name = "SmartItems_BORDERSTYLE", .caption = "Style", .variable = Var::PE_BORDER_STYLE, .kind = kCombo,
     .list = &Labels::Tab_BorderStyle},
    {.name = "PE_BORDER_COLOR", .caption = "Color", .place = pSlider, .variable = Var::PE_BORDER_COLOR,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 544},
    {.name = "PE_BORDER_ALPHA", .caption = "Opacity", .place = pSlider, .variable = Var::PE_BORDER_ALPHA,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 100},
    {.name = "PE_BORDER_SIZE_H", .caption = "Size H", .place = pSlider, .variable = Var::PE_BORDER_SIZE_H,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 127},
    {.name = "PE_BORDER_SIZE_V", .caption = "Size V", .place = pSlider, .variable = Var::PE_BORDER_SIZE_V,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 127},
    {.name = "SmartItems_PE_BORDER_SHADOW_POS", .caption = "Shadow", .captionName = "Label_PE_BORDER_SHADOW_POS",
     .variable = Var::PE_BORDER_SHADOW_POS, .kind = kCombo, .list = &Labels::Tab_ShadowPos},
};

// The selected layer's transitions in and out.
const TControl TransitionTable[] = {
    {.name = "SmartItems_PE_OPENING_TRANSITION", .caption = "In", .variable = Var::PE_OPENING_TRANSITION,
     .kind = kCombo, .list = &Labels::Tab_Transition},
    {.name = "SmartItems_PE_OPENING_TRANSITION_WAY", .caption = "Way", .captionName = "Label_PE_OPENING_TRANSITION_WAY",
     .variable = Var::PE_OPENING_TRANSITION_WAY, .kind = kCombo, .list = &Labels::Tab_OpeningWay},
    {.name = "PE_OPENING_DURATION", .caption = "Duration", .place = pSlider, .variable = Var::PE_OPENING_DURATION,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 25.5, .rounding = _Float},
    {.name = "SmartItems_PE_CLOSING_TRANSITION", .caption = "Out", .variable = Var::PE_CLOSING_TRANSITION,
     .kind = kCombo, .list = &Labels::Tab_Transition},
    {.name = "SmartItems_PE_CLOSING_TRANSITION_WAY", .caption = "Way", .captionName = "Label_PE_CLOSING_TRANSITION_WAY",
     .variable = Var::PE_CLOSING_TRANSITION_WAY, .kind = kCombo, .list = &Labels::Tab_ClosingWay},
    {.name = "PE_CLOSING_DURATION", .caption = "Duration", .place = pSlider, .variable = Var::PE_CLOSING_DURATION,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 25.5, .rounding = _Float},
};

// The mirror of the selected layer between the outputs; the index is [DIM_LAYER].
const TControl MatrixTable[] = {
    {.name = "SmartItems_MATRIX_MIRROR", .caption = "Mirror", .variable = Var::MATRIX_MIRROR, .kind = kCombo,
     .list = &Labels::Tab_MATRIX_MIRROR},
};

const char *const LayerButtonCaptions[] = {"BkF", "Bkg", "PiP1", "PiP2", "W4", "Logo1", "Logo2"};
const char *const LayerButtonNames[] = {"SpeedButton_Layer_BkgndFRAME1", "SpeedButton_LAYER_BkgndLive",
                                        "SpeedButton_LAYER_PiP1",        "SpeedButton_LAYER_PiP2",
                                        "SpeedButton_LAYER_W4",          "SpeedButton_LAYER_Logo1",
                                        "SpeedButton_LAYER_Logo2"};

// The pictures of the buttons: one per glyph slot and state, drawn once when the window is
// made. The three lists tell a source or a layer at rest, on air in the current preset and
// on air in the next one apart by colour; the four-window set names its windows and
// carries a window mark, so a glance tells the mode.
const QSize SourceGlyphSize(32, 26);
const QSize LayerGlyphSize(58, 26);
const QSize FreezeGlyphSize(20, 12);

QString glyphCaption(int glyph, PresetButtonRows::GlyphSet set)
{
    static const char *const captions[PresetButtonRows::GlyphCount] = {
        "1",     "2",    "3",    "4",    "5",    "6",    "7",    "8",     "DVI1",  "DVI2", "SDI1",
        "SDI2",  "Black", "Frame", "Live", "PiP1", "PiP2", "PiP3", "Logo1", "Logo2", "SDI3", "SDI4"};
    if (set == PresetButtonRows::gsFourWindow && glyph >= 14 && glyph <= 17)
        return QStringLiteral("W%1").arg(glyph - 13);
    return QLatin1String(captions[glyph]);
}

QPixmap drawGlyph(QSize size, const QString &caption, PresetButtonRows::GlyphList list, PresetButtonRows::GlyphSet set,
                  bool down)
{
    static const QColor fills[3] = {QColor(226, 226, 226), QColor(200, 40, 40), QColor(40, 150, 60)};
    QColor fill = fills[list];
    if (set == PresetButtonRows::gsFourWindow && list == PresetButtonRows::glNormal)
        fill = QColor(214, 224, 240);
    if (down)
        fill = fill.darker(130);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(down ? QColor(40, 40, 40) : fill.darker(160), down ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 4, 4);
    if (set == PresetButtonRows::gsFourWindow) {
        p.setPen(QPen(list == PresetButtonRows::glNormal ? QColor(60, 80, 130) : Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 7, 7));
        p.drawLine(QPointF(7, 3.5), QPointF(7, 10.5));
        p.drawLine(QPointF(3.5, 7), QPointF(10.5, 7));
    }
    QFont font = p.font();
    font.setPixelSize(caption.size() > 3 ? 9 : 12);
    font.setBold(list != PresetButtonRows::glNormal);
    p.setFont(font);
    p.setPen(list == PresetButtonRows::glNormal ? Qt::black : Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

// A small framed picture with a text: the outputs and the freeze states.
QPixmap drawMark(QSize size, const QColor &colour, const QString &text)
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

} // namespace

const std::array<TForm_Preset::LayoutButton, 14> TForm_Preset::LayoutButtons = {{
    {9, "    Background + PiP"},
    {10, "    Split Screen         "},
    {14, "Background + TL PIP"},
    {15, "Background + TR PIP"},
    {16, "Background + BL PIP"},
    {17, "Background + BR PIP"},
    {18, "2 PIP H split"},
    {19, "2 PIP V split"},
    {20, "1 Left + 2 H split"},
    {21, "1 Right + 2 H split"},
    {22, "1 Top + 2 V split"},
    {23, "1 Bottom + 2 V split"},
    {24, "3 H PIP"},
    {25, "3 Diag. PIP"},
}};

TForm_Preset::TForm_Preset(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBuffers([this](int var, int slot, int layer, int value) { write(var, slot, layer, value); })
{
    setObjectName(QStringLiteral("Form_Preset"));
    setWindowTitle(QStringLiteral("Preset"));
    setFixedSize(DesignWidth, DesignHeight);
    fBindings = new TPageBindings(session, this);

    CadreLayer1 = new tCadreLayer_Orvia(this);
    CadreLayer1->setObjectName(QStringLiteral("CadreLayer1"));
    CadreLayer1->setGeometry(0, 0, tCadreLayer_Orvia::DesignWidth, tCadreLayer_Orvia::DesignHeight);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent, this, &TForm_Preset::ONNotifyPE_POS_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent, this, &TForm_Preset::ONNotifyPE_POS_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_HEvent, this, &TForm_Preset::ONNotifyPE_SIZE_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_VEvent, this, &TForm_Preset::ONNotifyPE_SIZE_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::OnDIMLAYERMouseDown, this, &TForm_Preset::OnDIMLAYERMouseDown);

    fTimeBuffer = new QTimer(this);
    fTimeBuffer->setInterval(CanvasBuffers::TickInterval);
    connect(fTimeBuffer, &QTimer::timeout, this, &TForm_Preset::OnTimeBufferEvent);

    fCligno = new QTimer(this);
    fCligno->setObjectName(QStringLiteral("FCligno"));
    fCligno->setInterval(ClignoInterval);
    connect(fCligno, &QTimer::timeout, this, &TForm_Preset::ClignoChange);
    // Inputs are in use until the device says otherwise, as the variable's default says.
    FIN_USED.fill(true);

    buildButtonRows();
    buildPresetPage();
    buildLayerPage();
    buildOutputPictures();
    GestionSWITCHERMODE();
    GestionAffichageTabSheet();
    GestionAffichageReglage();

    // The window follows its own preset: the layer shown, the layers that have a source,
    // and the echoes its buffered drags wait for. Reports of the other slots do not concern
    // it, and a device's dump holds eleven slots.
    connect(&session, &DeviceSession::elementReported, this,
            [this](int var, const TVarArrayGetIndex &indexes, quint16) {
                const int slot = indexes.size() == 2 ? indexes[0] : -1;
                if (slot >= 0
                    && (var == Var::PE_POS_H || var == Var::PE_POS_V || var == Var::PE_SIZE_H || var == Var::PE_SIZE_V))
                    reported(var, slot, indexes[1]);
                presetReport(var, slot, slot >= 0 ? indexes[1] : -1);
            });
    connect(&session, &DeviceSession::variableRefreshed, this, [this](int var) { presetReport(var, -1, -1); });

    GestionEnabledForm_Preset();
}

TForm_Preset::~TForm_Preset() = default;

// A report of var, of the preset slot given (-1: a variable without slots, or a replay
// that may have touched any of them).
void TForm_Preset::presetReport(int var, int slot, int layer)
{
    if (slot >= 0 && slot != FDIM_PRESET)
        return;
    const bool rows = layer < 0 || layer == FDIM_LAYER;
    switch (var) {
    case Var::PE_INPUTNUM:
        if (FReadInfoStatusConnection != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
            break;
        GestionActiveItemInBoxLayer();
        GestionEnabledButtonInterfacePreset();
        GestionGestionSlideString();
        GestionComposantCadrageLayer();
        break;
    case Var::PE_SIZE_H:
    case Var::PE_SIZE_V:
        RefreshFctDIMPRESETDIMLAYER(rows);
        RefreshLayerPosSizeMinMax();
        break;
    case Var::PE_POS_H:
    case Var::PE_POS_V:
    case Var::PE_CROP_WIN_POS_H:
    case Var::PE_CROP_WIN_POS_V:
    case Var::PE_CROP_WIN_SIZE_H:
    case Var::PE_CROP_WIN_SIZE_V:
    case Var::PE_ALPHA:
    case Var::PE_FLIP:
        RefreshFctDIMPRESETDIMLAYER(rows);
        break;
    case Var::PFRAMES_VALID:
    case Var::PLOGOS_VALID:
        // The frame and logo layers offer the stored pictures.
        GestionEnabledButtonInterfacePreset();
        break;
    case Var::OUTIL_H:
    case Var::OUTIL_V:
    case Var::OSCREEN_UTIL_H:
    case Var::OSCREEN_UTIL_V:
    case Var::PSTATUS_WIDTH:
    case Var::PSTATUS_HEIGHT:
        // The sizes shown and the canvas's rectangles scale against these.
        RefreshFctDIMPRESETDIMLAYER();
        break;
    default:
        break;
    }
}

// ---- construction

void TForm_Preset::buildButtonRows()
{
    // Behind the rows, so created first.
    buildFramingPictures();
    auto *sources = new QButtonGroup(this);
    sources->setExclusive(false);
    for (int tag = 0; tag <= 14; ++tag) {
        auto *b = new QToolButton(this);
        b->setObjectName(tag == 0 ? QStringLiteral("SpeedButton_Black") : QStringLiteral("SpeedButton_Input%1").arg(tag));
        b->setText(tag == 0 ? QStringLiteral("Bk") : QString::number(tag));
        b->setToolTip(tag == 0 ? QStringLiteral("Black") : Labels::Tab_Source.labels[tag]);
        b->setAccessibleName(b->toolTip());
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setIconSize(SourceGlyphSize);
        sources->addButton(b, tag);
        fSourceButtons[std::size_t(tag)] = b;
        fTabSpeedbutton[std::size_t(PresetButtonRows::InputGlyph(tag))] = b;
    }
    SpeedButton_Black = fSourceButtons[0];
    connect(sources, &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_InputClick);

    auto *layers = new QButtonGroup(this);
    layers->setExclusive(false);
    for (std::size_t i = 0; i < LayerButtonTags.size(); ++i) {
        const int tag = LayerButtonTags[i];
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(LayerButtonNames[i]));
        b->setText(QLatin1String(LayerButtonCaptions[i]));
        b->setToolTip(Labels::Tab_LayerName.labels[tag]);
        b->setAccessibleName(b->toolTip());
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setIconSize(LayerGlyphSize);
        layers->addButton(b, tag);
        fLayerButtons[std::size_t(tag)] = b;
        fTabSpeedbutton[std::size_t(PresetButtonRows::LayerGlyph(tag))] = b;
    }
    connect(layers, &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_LayerClick);
    SpeedButton_Freeze_InputActif = new QToolButton(this);
    SpeedButton_Freeze_InputActif->setObjectName(QStringLiteral("SpeedButton_Freeze_InputActif"));
    SpeedButton_Freeze_InputActif->setText(QStringLiteral("Freeze all"));
    SpeedButton_Freeze_InputActif->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton_Freeze_InputActif->setIconSize(FreezeGlyphSize);
    // Its caption has to fit under the glyph in the narrow place beside the layer buttons.
    QFont small = SpeedButton_Freeze_InputActif->font();
    small.setPixelSize(10);
    SpeedButton_Freeze_InputActif->setFont(small);
    buildGlyphs();
    for (int glyph = 0; glyph < PresetButtonRows::GlyphCount; ++glyph)
        showGlyph(glyph, PresetButtonRows::glNormal);

    // "Preset" and "Layer" slide in from behind the strip on the left; the strip takes the
    // pages once both are built.
    PageControl_Preset_Layer = new QTabWidget(this);
    PageControl_Preset_Layer->setObjectName(QStringLiteral("PageControl_Preset_Layer"));
    PageControl_Preset_Layer->setGeometry(StripWidth, PagesTop, DesignWidth - StripWidth, DesignHeight - PagesTop);
    GestionSlide1 = new TGestionSlide(this);
    GestionSlide1->setObjectName(QStringLiteral("GestionSlide1"));
    GestionSlide1->setGeometry(0, PagesTop, StripWidth, DesignHeight - PagesTop);
    GestionSlide1->SetSpeed(4);
    GestionSlide1->SetPosition(TGestionSlide::_Vertical);
}

void TForm_Preset::buildGlyphs()
{
    for (auto set : {Rows::gsProject, Rows::gsFourWindow})
        for (auto list : {Rows::glNormal, Rows::glCurrent, Rows::glPreview})
            for (int glyph = 0; glyph < Rows::GlyphCount; ++glyph) {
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
void TForm_Preset::buildFramingPictures()
{
    struct Frame
    {
        QLabel *&label;
        const char *name;
        QColor colour;
    };
    const Frame frames[] = {{Image_CadreBpsOutput, "Image_CadreBpsOutput", QColor(40, 90, 180)},
                            {Image_CadreBpsMain, "Image_CadreBpsMain", QColor(200, 40, 40)},
                            {Image_CadreBpsPreview, "Image_CadreBpsPreview", QColor(40, 150, 60)}};
    const QRect place(0, SourceRowTop - 2, DesignWidth, LayerRowTop + Rows::FreezeAllHeight - SourceRowTop + 3);
    for (const Frame &f : frames) {
        QPixmap picture(place.size());
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        QColor tint = f.colour;
        tint.setAlpha(40);
        p.setPen(QPen(f.colour, 2));
        p.setBrush(tint);
        p.drawRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1));
        p.end();
        f.label = new QLabel(this);
        f.label->setObjectName(QLatin1String(f.name));
        f.label->setGeometry(place);
        f.label->setPixmap(picture);
        f.label->setAttribute(Qt::WA_TransparentForMouseEvents);
        f.label->setVisible(false);
    }
}

// In the matrix mode the background row of the grid carries the output's picture.
void TForm_Preset::buildOutputPictures()
{
    for (int output = 1; output <= 2; ++output) {
        auto *picture = new QLabel(StringGrid_Layer->viewport());
        picture->setObjectName(QStringLiteral("Image_Output%1").arg(output));
        picture->setPixmap(drawMark(QSize(22, 16), QColor(40, 90, 180), QString::number(output)));
        picture->resize(22, 16);
        picture->setToolTip(QStringLiteral("Output %1").arg(output));
        picture->setVisible(false);
        (output == 1 ? Image_Output1 : Image_Output2) = picture;
    }
}

// Per-layer freeze buttons beside the live rows of "Layers Input": one panel for the
// current preset and one for the next; the main window shows the one that fits.
void TForm_Preset::buildFreezePanels(QWidget *page)
{
    const char *const names[2] = {"Current", "Next"};
    for (int p = 0; p < 2; ++p) {
        auto *panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("Panel_Preset_%1_Freeze").arg(QLatin1String(names[p])));
        panel->setFixedWidth(26);
        panel->setVisible(false);
        for (int layer = 2; layer <= 5; ++layer) {
            auto *b = new QToolButton(panel);
            b->setObjectName(QStringLiteral("SpeedButton_Freeze_%1_%2").arg(QLatin1String(names[p])).arg(layer));
            b->setProperty("Tag", layer);
            connect(b, &QToolButton::clicked, this, [this, layer] { SpeedButton_Freeze_LayerClick(layer); });
            b->setCheckable(true);
            b->setIcon(fImageList_Freeze[std::size_t(2 - p)]);
            b->setToolTip(QStringLiteral("Freeze ") + Labels::Tab_LayerName.labels[layer]);
            b->setAccessibleName(b->toolTip());
            fFreezeButtons[std::size_t(p)][std::size_t(layer - 2)] = b;
        }
        (p == 0 ? Panel_Preset_Current_Freeze : Panel_Preset_Next_Freeze) = panel;
    }
}

void TForm_Preset::placeFreezeButtons()
{
    const int top = StringGrid_Layer->frameWidth();
    for (const auto &panel : fFreezeButtons)
        for (int layer = 2; layer <= 5; ++layer)
            panel[std::size_t(layer - 2)]->setGeometry(1, top + StringGrid_Layer->rowViewportPosition(layer), 24, 22);
}

void TForm_Preset::placeSourceRow(const QList<bool> &visible)
{
    const Rows::RowLayout row = Rows::LayoutRow(visible, Rows::SourceRowSpan);
    for (int k = 1; k <= 14; ++k) {
        QToolButton *b = fSourceButtons[std::size_t(k)];
        const int left = row.lefts[k - 1];
        b->setVisible(left >= 0);
        if (left >= 0)
            b->setGeometry(left, SourceRowTop, row.width, Rows::FreezeAllHeight);
    }
    SpeedButton_Black->setGeometry(row.end, SourceRowTop, BlackWidth, Rows::FreezeAllHeight);
}

void TForm_Preset::placeLayerRow(const QList<bool> &visible)
{
    const Rows::RowLayout row = Rows::LayoutRow(visible, SpeedButton_Freeze_InputActif->x() - 1);
    for (std::size_t i = 0; i < LayerButtonTags.size(); ++i) {
        QToolButton *b = fLayerButtons[std::size_t(LayerButtonTags[i])];
        const int left = row.lefts[int(i)];
        b->setVisible(left >= 0);
        if (left >= 0)
            b->setGeometry(left, LayerRowTop, row.width, Rows::FreezeAllHeight);
    }
}

void TForm_Preset::showGlyph(int glyph, Rows::GlyphList list)
{
    if (glyph < 0 || glyph >= Rows::GlyphCount)
        return;
    fGlyphShown[std::size_t(glyph)] = list;
    fTabSpeedbutton[std::size_t(glyph)]->setIcon(fImageLists[fGlyphSet][list][std::size_t(glyph)]);
}

void TForm_Preset::showGlyphs(const Rows::GlyphChanges &changes)
{
    for (const auto &[glyph, list] : changes)
        showGlyph(glyph, list);
}

// A page of the strip, filled by a tab control of its own.
QWidget *TForm_Preset::tabbedSheet(const QString &name, const QString &tabsName, QTabWidget *&tabs)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(name);
    auto *outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(2, 2, 2, 2);
    tabs = new QTabWidget(sheet);
    tabs->setObjectName(tabsName);
    outer->addWidget(tabs);
    return sheet;
}

void TForm_Preset::buildPresetPage()
{
    TabSheet_Preset = tabbedSheet(QStringLiteral("TabSheet_Preset"), QStringLiteral("PageControlPreset"),
                                  PageControlPreset);

    // Layers Input: the layer grid, and the source of each layer.
    auto *inputs = new QWidget;
    inputs->setObjectName(QStringLiteral("TabSheet_LayersInput"));
    auto *grid = new QGridLayout(inputs);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    StringGrid_Layer = new QTableWidget(8, 2, inputs);
    StringGrid_Layer->setObjectName(QStringLiteral("StringGrid_Layer"));
    StringGrid_Layer->horizontalHeader()->hide();
    StringGrid_Layer->verticalHeader()->hide();
    StringGrid_Layer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Layer->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid_Layer->setMouseTracking(true);
    StringGrid_Layer->setFocusPolicy(Qt::NoFocus);
    StringGrid_Layer->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < 8; ++row) {
        StringGrid_Layer->setRowHeight(row, 23);
        StringGrid_Layer->setItem(row, 0, new QTableWidgetItem(Labels::Tab_LayerName.labels[row]));
    }
    StringGrid_Layer->setColumnWidth(0, 130);
    StringGrid_Layer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Layer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Layer->setFixedHeight(7 * 23 + 2); // Pip3 shows in the four-window mode
    connect(StringGrid_Layer, &QTableWidget::cellClicked, this, [this](int row, int) { GridLayerClick(row); });
    connect(StringGrid_Layer, &QTableWidget::cellEntered, this, [this](int row, int) {
        // A layer with a source shows it can be picked.
        const bool pickable = mirror(Var::PE_INPUTNUM, FDIM_PRESET, row) != 0;
        StringGrid_Layer->setCursor(pickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        fHoverRow = pickable ? row : -1;
    });
    grid->addWidget(StringGrid_Layer, 0, 0, 1, 2);
    buildFreezePanels(inputs);
    grid->addWidget(Panel_Preset_Current_Freeze, 0, 2, Qt::AlignTop);
    grid->addWidget(Panel_Preset_Next_Freeze, 0, 2, Qt::AlignTop);

    // Each row of the grid holds its layer's source.
    struct Combo
    {
        int layer;
        const char *name;
        const Labels::TLabelList *list;
    };
    const Combo combos[] = {
        {0, "SmartItems_LAYERLIVE_Frame1", &frameList()},   {2, "SmartItems_LAYERLIVE_Background", &Labels::Tab_Source},
        {3, "SmartItems_LAYERLIVE_Pip1", &Labels::Tab_Source}, {4, "SmartItems_LAYERLIVE_Pip2", &Labels::Tab_Source},
        {5, "SmartItems_LAYERLIVE_Pip3", &Labels::Tab_Source}, {6, "SmartItems_LAYERLIVE_Logo1", &logoList()},
        {7, "SmartItems_LAYERLIVE_Logo2", &logoList()},
    };
    for (const Combo &c : combos) {
        auto *items = new TSmartItems(inputs);
        items->setObjectName(QLatin1String(c.name));
        items->SetStyleType(_ComboBox);
        items->PutMenuArrayOfString(c.list->labels);
        const int layer = c.layer;
        const int row = fBindings->addRow({Var::PE_INPUTNUM,
                                           currentIndex([this] { return FDIM_PRESET; }) + currentIndex([this, layer] {
                                               return layer == 2 && FSWITCHER_MODE == 1 && MatrixBackgroundIsLayer3 ? 3 : layer;
                                           }),
                                           TPattern::ItemList, TTransform::Direct, c.list});
        // A choice is written, then the layer selected: the binding only shows.
        TItemListOptions options;
        options.sends = [](int) { return false; };
        new TItemListBinding(*fBindings, row, items, items, options);
        connect(items, &TSmartItems::OnSmartItemsClickChange, this,
                [this, layer, list = c.list](Qt::MouseButton, bool, int item, const QString &) {
                    if (item >= 0 && item < list->Count())
                        liveComboChosen(layer, Labels::ValueOfItem(*list, item));
                });
        fLiveCombos[std::size_t(layer)] = items;
        StringGrid_Layer->setCellWidget(layer, 1, items);
    }
    const int r = 1;
    SmartItems_Layer = new TSmartItems(inputs);
    SmartItems_Layer->setObjectName(QStringLiteral("SmartItems_Layer"));
    SmartItems_Layer->SetStyleType(_ComboBox);
    SmartItems_Layer->PutMenuArrayOfString(Labels::Tab_LayerName.labels.mid(0, LayerCount));
    SmartItems_Layer->setVisible(false);
    connect(SmartItems_Layer, &TSmartItems::OnSmartItemsClickChange, this,
            [this](Qt::MouseButton, bool, int item, const QString &) { SetDIMLayer(item); });
    BitBtn_Clear = new QToolButton(inputs);
    BitBtn_Clear->setObjectName(QStringLiteral("BitBtn_Clear"));
    BitBtn_Clear->setText(QStringLiteral("Clear"));
    BitBtn_Clear->setVisible(false);
    connect(BitBtn_Clear, &QToolButton::clicked, this, &TForm_Preset::BitBtn_ClearClick);
    grid->setRowStretch(r, 1);
    PageControlPreset->addTab(inputs, QStringLiteral("Layers Input"));

    // Layout: the device arranges the layers; the window learns the result from the reports.
    auto *layout = new QWidget;
    layout->setObjectName(QStringLiteral("TabSheet_Layout"));
    TabSheet_Layout = layout;
    auto *buttons = new QGridLayout(layout);
    buttons->setSpacing(2);
    for (std::size_t i = 0; i < LayoutButtons.size(); ++i) {
        auto *b = new QToolButton(layout);
        b->setObjectName(QStringLiteral("SpeedButton_Layout%1").arg(LayoutButtons[i].value));
        b->setText(QLatin1String(LayoutButtons[i].caption));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int value = LayoutButtons[i].value;
        connect(b, &QToolButton::clicked, this, [this, value] { LayoutButtonClick(value); });
        buttons->addWidget(b, int(i) / 2, int(i) % 2);
    }
    buttons->setRowStretch(int(LayoutButtons.size()) / 2, 1);
    PageControlPreset->addTab(layout, QStringLiteral("Layout"));

    // Audio: the preset's audio source and its aux mute.
    auto *audio = new QWidget;
    audio->setObjectName(QStringLiteral("TabSheet_PresetAudio"));
    auto *audioGrid = new QGridLayout(audio);
    audioGrid->setSpacing(2);
    auto *sources = new QButtonGroup(this);
    sources->setExclusive(false); // what is down is the device's choice, not the click's
    for (int tag = 0; tag <= 14; ++tag) {
        auto *b = new QToolButton(audio);
        b->setObjectName(QStringLiteral("SpeedButton_AUDIO_SOURCE_%1").arg(tag));
        static const char *const captions[15] = {"None", "1",    "2",    "3",    "4",    "5",    "6",   "7",
                                                 "8",    "DVI1", "DVI2", "SDI1", "SDI2", "SDI3", "SDI4"};
        b->setText(QLatin1String(captions[tag]));
        b->setToolTip(Labels::Tab_AudioSource.labels.value(tag));
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sources->addButton(b, tag);
        audioGrid->addWidget(b, tag / 4, tag % 4);
        fAudioButtons[std::size_t(tag)] = b;
    }
    connect(sources, &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_AUDIO_SOURCEClick);
    SpeedButton_PE_AUDIO_AUX_MUTE = new QToolButton(audio);
    SpeedButton_PE_AUDIO_AUX_MUTE->setObjectName(QStringLiteral("SpeedButton_PE_AUDIO_AUX_MUTE"));
    SpeedButton_PE_AUDIO_AUX_MUTE->setText(QStringLiteral("Aux Mute"));
    SpeedButton_PE_AUDIO_AUX_MUTE->setCheckable(true);
    connect(SpeedButton_PE_AUDIO_AUX_MUTE, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_AUDIO_AUX_MUTEClick);
    audioGrid->addWidget(SpeedButton_PE_AUDIO_AUX_MUTE, 4, 0, 1, 2);
    audioGrid->setRowStretch(5, 1);
    PageControlPreset->addTab(audio, QStringLiteral("Audio"));
    PageControl_Preset_Layer->addTab(TabSheet_Preset, QStringLiteral("Preset"));
}

void TForm_Preset::buildLayerPage()
{
    TabSheet_Layer = tabbedSheet(QStringLiteral("TabSheet_Layer"), QStringLiteral("PageControl_Layer"),
                                 PageControl_Layer);

    auto page = [this](const QString &name, const QString &title) {
        auto *w = new QWidget;
        w->setObjectName(name);
        auto *g = new QGridLayout(w);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(4);
        g->setColumnMinimumWidth(0, 64);
        g->setColumnStretch(1, 1);
        PageControl_Layer->addTab(w, title);
        return std::pair{w, g};
    };
    // In the order of Rows::LayerPage.
    auto [position, positionGrid] = page(QStringLiteral("TabSheet_PositionSize"), QStringLiteral("Position/Size"));
    auto [zoom, zoomGrid] = page(QStringLiteral("TabSheet_Zoom"), QStringLiteral("Zoom"));
    auto [border, borderGrid] = page(QStringLiteral("TabSheet_Border"), QStringLiteral("Border"));
    auto [transition, transitionGrid] = page(QStringLiteral("TabSheet_Transition"), QStringLiteral("Transition"));
    auto [other, otherGrid] = page(QStringLiteral("TabSheet_Other"), QStringLiteral("Other"));
    auto [layerLayout, layerLayoutGrid] = page(QStringLiteral("TabSheet_Layer_Layout"), QStringLiteral("Layout"));
    auto [matrix, matrixGrid] = page(QStringLiteral("TabSheet_Matrix"), QStringLiteral("Matrix"));
    auto [templatesPage, templatesGrid] = page(QStringLiteral("TabSheet_SizeTemplates"), QStringLiteral("Size Templates"));
    TStyle style;
    style.fieldWidth = 64;
    style.scaleMax = [this](int var) { return scaleMaxOf(var); };
    // The controls of a page are children of that page; every row edits [DIM_PRESET][DIM_LAYER].
    const TIndexSource edited = presetLayer([this] { return FDIM_PRESET; }, [this] { return FDIM_LAYER; });
    build(*fBindings, std::span(LayerTable, 2), edited, QString(), position,
          {positionGrid, positionGrid, positionGrid}, style, fLayerPage);
    auto *sizeLabel = new QLabel(QStringLiteral("Size"), position);
    sizeLabel->setObjectName(QStringLiteral("Label_size"));
    positionGrid->addWidget(sizeLabel, positionGrid->rowCount(), 0, 1, 3);
    build(*fBindings, std::span(LayerTable + 2, 2), edited, QString(), position,
          {positionGrid, positionGrid, positionGrid}, style, fLayerPage);
    build(*fBindings, std::span(LayerTable + 4, 4), edited, QString(), zoom, {zoomGrid, zoomGrid, zoomGrid}, style,
          fLayerPage);
    build(*fBindings, std::span(LayerTable + 8, 1), edited, QString(), other, {otherGrid, otherGrid, otherGrid}, style,
          fLayerPage);

    auto lockButton = [](QWidget *parent, const QString &name) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(QStringLiteral("Aspect"));
        b->setToolTip(QStringLiteral("Keep the aspect ratio"));
        b->setCheckable(true);
        return b;
    };
    SpeedButton_PE_SIZE_ASP = lockButton(position, QStringLiteral("SpeedButton_PE_SIZE_ASP"));
    positionGrid->addWidget(SpeedButton_PE_SIZE_ASP, positionGrid->rowCount(), 0);
    connect(SpeedButton_PE_SIZE_ASP, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_SIZE_ASPClick);
    fSizeControls = {sizeLabel, SpeedButton_PE_SIZE_ASP};
    for (const char *name : {"PE_SIZE_H", "PE_SIZE_V"})
        for (const char *prefix : {"ScrollBar_", "EditUpDown_"})
            fSizeControls << fLayerPage.get<QWidget>(prefix, name);
    for (const char *caption : {"Label_PE_SIZE_H", "Label_PE_SIZE_V"})
        fSizeControls << position->findChild<QWidget *>(QLatin1String(caption));
    SpeedButton_PE_CROP_WIN_SIZE_ASP = lockButton(zoom, QStringLiteral("SpeedButton_PE_CROP_WIN_SIZE_ASP"));
    zoomGrid->addWidget(SpeedButton_PE_CROP_WIN_SIZE_ASP, zoomGrid->rowCount(), 0);
    connect(SpeedButton_PE_CROP_WIN_SIZE_ASP, &QToolButton::clicked, this,
            &TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick);

    for (std::size_t i = 0; i < LayerLimits::SizeTemplates.size(); ++i) {
        auto *b = new QToolButton(templatesPage);
        b->setObjectName(QStringLiteral("SpeedButton_SizeTemplate%1").arg(i + 1));
        b->setText(QLatin1String(LayerLimits::SizeTemplates[i].caption));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, i] { SizeTemplateClick(int(i)); });
        templatesGrid->addWidget(b, int(i) / 2, int(i) % 2);
    }

    build(*fBindings, std::span(BorderTable), edited, QString(), border, {borderGrid}, style, fLayerPage);
    build(*fBindings, std::span(TransitionTable), edited, QString(), transition, {transitionGrid}, style, fLayerPage);
    build(*fBindings, std::span(MatrixTable), currentIndex([this] { return FDIM_LAYER; }), QString(), matrix, {matrixGrid},
          style, fLayerPage);
    SmartItems_BORDERSTYLE = fLayerPage.get<TSmartItems>("SmartItems_BORDERSTYLE");
    SmartItems_PE_OPENING_TRANSITION = fLayerPage.get<TSmartItems>("SmartItems_PE_OPENING_TRANSITION");
    SmartItems_PE_CLOSING_TRANSITION = fLayerPage.get<TSmartItems>("SmartItems_PE_CLOSING_TRANSITION");
    SpeedButton_PE_BORDER_SIZE = lockButton(border, QStringLiteral("SpeedButton_PE_BORDER_SIZE"));
    borderGrid->addWidget(SpeedButton_PE_BORDER_SIZE, borderGrid->rowCount(), 0);
    connect(SpeedButton_PE_BORDER_SIZE, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_BORDER_SIZEClick);
    SpeedButton_PE_SMOOTH_MOVE = new QToolButton(transition);
    SpeedButton_PE_SMOOTH_MOVE->setObjectName(QStringLiteral("SpeedButton_PE_SMOOTH_MOVE"));
    SpeedButton_PE_SMOOTH_MOVE->setText(QStringLiteral("Smooth Move"));
    SpeedButton_PE_SMOOTH_MOVE->setCheckable(true);
    transitionGrid->addWidget(SpeedButton_PE_SMOOTH_MOVE, transitionGrid->rowCount(), 0, 1, 2);
    LMDCheckBox_PE_FLIPH = new QCheckBox(QStringLiteral("Flip H"), other);
    LMDCheckBox_PE_FLIPH->setObjectName(QStringLiteral("LMDCheckBox_PE_FLIPH"));
    LMDCheckBox_PE_FLIPV = new QCheckBox(QStringLiteral("Flip V"), other);
    LMDCheckBox_PE_FLIPV->setObjectName(QStringLiteral("LMDCheckBox_PE_FLIPV"));
    otherGrid->addWidget(LMDCheckBox_PE_FLIPH, otherGrid->rowCount(), 0, 1, 2);
    otherGrid->addWidget(LMDCheckBox_PE_FLIPV, otherGrid->rowCount(), 0, 1, 2);
    connect(SpeedButton_PE_SMOOTH_MOVE, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_SMOOTH_MOVEClick);
    for (QCheckBox *flip : {LMDCheckBox_PE_FLIPH, LMDCheckBox_PE_FLIPV})
        connect(flip, &QCheckBox::clicked, this, &TForm_Preset::LMDCheckBox_PE_FLIPClick);
    fBindings->addRule({Var::PE_BORDER_STYLE}, [this] { GestionAffichageFctPE_BORDER_STYLE(); });
    // Only the edited layer's transitions change what the way lists offer, and each run
    // asks the device for that layer's ways: a report of every layer (a reset, a loaded
    // configuration) must not send a query per report.
    fBindings->addRule({Var::PE_OPENING_TRANSITION, Var::PE_CLOSING_TRANSITION},
                       presetLayer([this] { return FDIM_PRESET; }, [this] { return FDIM_LAYER; }),
                       [this] { GestionEnabledTransitionWay(); });
    fBindings->addRule({Var::PE_SMOOTH_MOVE, Var::PE_FLIP, Var::PE_AUDIO_AUX_MUTE}, [this] { GestionToggles(); });
    fBindings->addRule({Var::SET_FREEZE, Var::PE_INPUTNUM}, [this] { GestionFreeze(); });
    connect(SpeedButton_Freeze_InputActif, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_Freeze_InputActifClick);

    // The layer's own layouts are never offered; the page is kept for its names.
    const char *const layerLayouts[] = {"Full",
                                        "Top Left Inside",
                                        "Top Left Outside",
                                        "Top Right Inside",
                                        "Top Right Outside",
                                        "Bottom Left Inside",
                                        "Bottom left Outside",
                                        "Bottom Right Inside",
                                        "Bottom Right Outside"};
    for (int i = 0; i < 9; ++i) {
        auto *b = new QToolButton(layerLayout);
        b->setObjectName(QStringLiteral("SpeedButton_Layer_Layout%1").arg(i + 1));
        b->setText(QLatin1String(layerLayouts[i]));
        b->setProperty("Tag", i + 1);
        layerLayoutGrid->addWidget(b, i / 2, i % 2);
    }
    for (QGridLayout *g : {positionGrid, zoomGrid, borderGrid, transitionGrid, otherGrid, layerLayoutGrid, matrixGrid,
                           templatesGrid})
        g->setRowStretch(g->rowCount(), 1);

    // A position or size set from its bar or field ends any drag still being sent for it.
    for (const char *name : {"PE_POS_H", "PE_POS_V", "PE_SIZE_H", "PE_SIZE_V"}) {
        const int var = fBindings->row(fLayerPage.row(name)).variable;
        auto discard = [this, var] { fBuffers.discard(var, FDIM_PRESET, FDIM_LAYER); };
        connect(fLayerPage.get<QScrollBar>("ScrollBar_", name), &QScrollBar::valueChanged, this, discard);
        connect(fLayerPage.get<TEditUpDown>("EditUpDown_", name), &TEditUpDown::OnUserChange, this, discard);
    }

    // A size or zoom the operator changes takes its locked partner with it.
    for (const char *name :
         {"PE_SIZE_H", "PE_SIZE_V", "PE_CROP_WIN_SIZE_H", "PE_CROP_WIN_SIZE_V", "PE_BORDER_SIZE_H", "PE_BORDER_SIZE_V"}) {
        const int var = fBindings->row(fLayerPage.row(name)).variable;
        auto follow = [this, var](int deviceValue) {
            const auto pair = LayerLimits::PairOf(var);
            if (!pair)
                return;
            const int ratio = fLocks.ratio(*pair, FDIM_LAYER);
            const LayerLimits::LockedChange change = fLimits.ApplyAspectLock(var, deviceValue, ratio);
            // The binding sent what the operator chose; the lock may hold it to another
            // value, which goes before its partner.
            if (change.followerVar >= 0 && change.value != deviceValue)
                writeDirect(var, FDIM_PRESET, FDIM_LAYER, int(change.value));
            if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535)
                writeDirect(change.followerVar, FDIM_PRESET, FDIM_LAYER, int(change.follower));
        };
        auto *bar = fLayerPage.get<QScrollBar>("ScrollBar_", name);
        auto *field = fLayerPage.get<TEditUpDown>("EditUpDown_", name);
        connect(bar, &QScrollBar::valueChanged, this, follow);
        // These fields are scaled: the value the field stands for, in device units.
        connect(field, &TEditUpDown::OnUserChange, this, [this, var, follow](int value, TUDBtnType) {
            follow(fieldToDevice(TTransform::Scaled, value, 0, scaleMaxOf(var)));
        });
    }
    PageControl_Preset_Layer->addTab(TabSheet_Layer, QStringLiteral("Layer"));
    GestionSlide1->SetPageControl(PageControl_Preset_Layer);
    OpenPage(0);
}

// ---- properties

void TForm_Preset::SetDIM_PRESET(int slot)
{
    FDIM_PRESET = slot;
    GestionFreezePanels();
    RefreshFctDIMPRESETDIMLAYER();
    fBindings->refreshRows();
    GestionSWITCHERMODE();
}

void TForm_Preset::SetSWITCHER_MODE(int mode)
{
    FSWITCHER_MODE = mode;
    if (mode == 1)
        fCligno->start();
    else
        fCligno->stop();
    for (QToolButton *b : fSourceButtons)
        b->setChecked(false);
    GestionAffichageFctDEV();
    GestionAffichageTabSheet();
    GestionSWITCHERMODE();
    GestionGestionSlideString();
    // The background box may stand for another layer now.
    fBindings->refreshRows();
}

void TForm_Preset::SetOSCREEN_UTIL_H(int v)
{
    FOSCREEN_UTIL_H = v;
    CadreLayer1->SetOSCREEN_UTIL_H(v);
    RefreshFctDIMPRESETDIMLAYER();
}

void TForm_Preset::SetOSCREEN_UTIL_V(int v)
{
    FOSCREEN_UTIL_V = v;
    CadreLayer1->SetOSCREEN_UTIL_V(v);
    RefreshFctDIMPRESETDIMLAYER();
}

void TForm_Preset::SetIN_USED(int input, bool used)
{
    if (input < 0 || input >= int(FIN_USED.size()))
        return;
    FIN_USED[std::size_t(input)] = used;
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    // An input not in use, or not on this model, is not offered to the live layers.
    const bool offered = used && Rows::Offers(DeviceModel::Cap::AnalogInput1 + input, dev);
    for (int layer : {2, 3, 4, 5})
        fLiveCombos[std::size_t(layer)]->SetItemEnabled(input + 1, offered);
    GestionEnabledButtonInterfacePreset();
}

QAbstractButton *TForm_Preset::sourceButton(int tag) const
{
    return tag >= 0 && tag < int(fSourceButtons.size()) ? fSourceButtons[std::size_t(tag)] : nullptr;
}

QAbstractButton *TForm_Preset::layerButton(int tag) const
{
    return tag >= 0 && tag < int(fLayerButtons.size()) ? fLayerButtons[std::size_t(tag)] : nullptr;
}

// ---- device access

quint16 TForm_Preset::mirror(int var, int slot, int layer)
{
    return fDriver.GetVarDim2(slot, layer, var);
}

void TForm_Preset::writeDirect(int var, int slot, int layer, int value)
{
    if (var == Var::PE_POS_H || var == Var::PE_POS_V || var == Var::PE_SIZE_H || var == Var::PE_SIZE_V)
        fBuffers.discard(var, slot, layer);
    write(var, slot, layer, value);
}

void TForm_Preset::write(int var, int slot, int layer, int value)
{
    // A value the device cannot hold is not written, rather than written as something else.
    if (value < 0 || value > 65535)
        return;
    fDriver.SetVarDim2(slot, layer, var, quint16(value));
}

int TForm_Preset::screenH() const
{
    return FSWITCHER_MODE == 3 ? const_cast<TComDriverOrvia &>(fDriver).GetVar(Var::OSCREEN_UTIL_H)
                               : const_cast<TComDriverOrvia &>(fDriver).GetVarDim1(FOUTPUT, Var::OUTIL_H);
}

int TForm_Preset::screenV() const
{
    return FSWITCHER_MODE == 3 ? const_cast<TComDriverOrvia &>(fDriver).GetVar(Var::OSCREEN_UTIL_V)
                               : const_cast<TComDriverOrvia &>(fDriver).GetVarDim1(FOUTPUT, Var::OUTIL_V);
}

// ---- pages

void TForm_Preset::OpenPage(int page)
{
    if (page == 1 && !GestionSlide1->ItemEnabled(1))
        page = 0;
    // What the window opens by itself is shown in place, without the operator's slide.
    GestionSlide1->CompleteSlide();
    if (page != GestionSlide1->ItemIndex())
        GestionSlide1->GestionSlideCallNumber(page);
    GestionSlide1->CompleteSlide();
}

int TForm_Preset::OpenedPage() const
{
    return GestionSlide1->ItemIndex();
}

QToolButton *TForm_Preset::stripButton(int page) const
{
    return GestionSlide1->Button(page);
}

void TForm_Preset::GestionGestionSlideString()
{
    GestionSlide1->SetItemString(0, QStringLiteral("Preset"));
    if (FSWITCHER_MODE == 1) {
        GestionSlide1->SetItemString(1, QStringLiteral("Layer"));
        return;
    }
    const int source = mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER);
    GestionSlide1->SetItemString(1, Labels::Tab_LayerName.labels.value(FDIM_LAYER) + QStringLiteral("\r\n[")
                       + Labels::Tab_Source.labels.value(source) + QLatin1Char(']'));
}

// ---- enabling

void TForm_Preset::SetPresetEnabled(bool cadrageEnabled, bool enabledPreset)
{
    FCadrageEnabled = cadrageEnabled;
    FEnabledPreset = enabledPreset;
    RefreshFctDIMPRESETDIMLAYER();
    RefreshLayerPosSizeMinMax();
    GestionEnabledForm_Preset();
}

void TForm_Preset::GestionEnabledForm_Preset()
{
    const bool on = FEnabledPreset;
    CadreLayer1->setEnabled(on);
    for (QToolButton *b : fSourceButtons)
        b->setEnabled(on);
    // On a known model the inputs, frames and logos also need to be there.
    GestionEnabledButtonInterfacePreset();
    for (QToolButton *b : fLayerButtons)
        if (b)
            b->setEnabled(on);
    GestionSlide1->SetItemEnabled(0, on);
    GestionSlide1->SetItemEnabled(1, on && (fLayerOffered || FSWITCHER_MODE == 1));
    PageControlPreset->setEnabled(on);
    TabSheet_Layer->setEnabled(on);
    for (TSmartItems *items : fLiveCombos)
        if (items)
            items->SetAllEnabled(on);
    // A locked preset says so on its canvas.
    CadreLayer1->SetImage(on ? QPixmap() : tCadreLayer_Orvia::padlockPicture());
}

// ---- refresh

void TForm_Preset::firstShow()
{
    if (fprivate_Initialized)
        return;
    fprivate_Initialized = true;
    fLimits = LayerLimits();
    for (const TControl &c : LayerTable) {
        if (auto *bar = fLayerPage.get<QScrollBar>("ScrollBar_", c.name)) {
            const int min = OrviaDictionary[c.variable].Min;
            const int max = OrviaDictionary[c.variable].Max;
            const QSignalBlocker block(bar);
            bar->setRange(min, max);
            bar->setPageStep(LayerLimits::LargeChange(min, max));
        }
    }
    SetDIMLayer(2);
}

void TForm_Preset::RefreshFctDIMPRESETDIMLAYER(bool rows)
{
    if (!FEnabledPreset && !FCadrageEnabled)
        return;
    firstShow();
    RefreshLayerPosSizeMinMax();
    if (rows)
        GestionPositionFctPresetLayer();
    GestionComposantCadrageLayer();
}

void TForm_Preset::GestionPositionFctPresetLayer()
{
    // The bound rows show the selected layer's values without sending anything.
    GestionMATRIX_MIRROR();
    fBindings->refreshRows();
    GestionAffichageFctPE_BORDER_STYLE();
    GestionToggles();
    if (!FTurbo && fBuffers.waiting())
        startTimeBuffer();
}

// What the limits and the templates read of the mirror for the edited layer.
LayerLimits::Input TForm_Preset::layerInput()
{
    const MirrorRead read = [this](int var, int i, int j) {
        switch (fDriver.GetVarData(var).DimensionCount()) {
        case 0: return fDriver.GetVar(var);
        case 1: return fDriver.GetVarDim1(i, var);
        default: return fDriver.GetVarDim2(i, j, var);
        }
    };
    return LayerLimits::Input::fromMirror(read, FDIM_PRESET, FDIM_LAYER, FOUTPUT);
}

// The maximum a scaled field of the layer page stands for: sizes are shown against the
// largest size the layer may take on this screen, the others against their variable.
int TForm_Preset::scaleMaxOf(int var) const
{
    return var == Var::PE_SIZE_H   ? fLimits.FPE_SIZE_HMax
         : var == Var::PE_SIZE_V ? fLimits.FPE_SIZE_VMax
                                 : int(OrviaDictionary[var].Max);
}

void TForm_Preset::RefreshLayerPosSizeMinMax()
{
    if (!FEnabledPreset && !FCadrageEnabled)
        return;
    fLimits = LayerLimits::RefreshLayerPosSizeMinMax(layerInput(), fLimits);
    applyLimitsToControls();
}

void TForm_Preset::applyLimitsToControls()
{
    struct Range
    {
        const char *bar;
        int min, max;
    };
    const Range ranges[] = {
        {"ScrollBar_PE_POS_H", fLimits.FPE_POS_HMin, fLimits.FPE_POS_HMax},
        {"ScrollBar_PE_POS_V", fLimits.FPE_POS_VMin, fLimits.FPE_POS_VMax},
        {"ScrollBar_PE_SIZE_H", fLimits.FPE_SIZE_HMin, fLimits.FPE_SIZE_HMax},
        {"ScrollBar_PE_SIZE_V", fLimits.FPE_SIZE_VMin, fLimits.FPE_SIZE_VMax},
    };
    for (const Range &r : ranges)
        if (auto *bar = fLayerPage.get<QScrollBar>(r.bar)) {
            const QSignalBlocker block(bar);
            bar->setRange(r.min, std::max(r.min, r.max));
            bar->setPageStep(LayerLimits::LargeChange(r.min, r.max));
        }
    if (fLimits.FPE_Crop_StepSizeH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_H")->setSingleStep(fLimits.FPE_Crop_StepSizeH);
    if (fLimits.FPE_Crop_StepSizeV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_V")->setSingleStep(fLimits.FPE_Crop_StepSizeV);
    if (fLimits.FPE_Crop_StepPosH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_H")->setSingleStep(fLimits.FPE_Crop_StepPosH);
    if (fLimits.FPE_Crop_StepPosV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_V")->setSingleStep(fLimits.FPE_Crop_StepPosV);
    const struct
    {
        const char *field;
        std::optional<LayerLimits::EditRange> range;
    } edits[] = {
        {"EditUpDown_PE_POS_H", fLimits.positionEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_POS_V", fLimits.positionEditRange(Qt::Vertical)},
        {"EditUpDown_PE_SIZE_H", fLimits.sizeEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_SIZE_V", fLimits.sizeEditRange(Qt::Vertical)},
    };
    for (const auto &e : edits) {
        auto *field = fLayerPage.get<TEditUpDown>(e.field);
        if (!field || !e.range)
            continue;
        const QSignalBlocker block(field);
        field->SetMin(e.range->Min);
        field->SetMax(e.range->Max);
        field->SetAffichageMin(e.range->AffichageMin);
        field->SetAffichageMax(e.range->AffichageMax);
    }
}

void TForm_Preset::GestionComposantCadrageLayer()
{
    if (FReadInfoStatusConnection != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    const int w = screenH();
    const int h = screenV();
    for (int layer : {0, 2, 3, 4, 5, 6, 7}) {
        CadreLayer1->SetDIM_LAYER(layer);
        if (CadreLayer1->FNmbrLayerMax() <= 0) {
            const bool matrix = FSWITCHER_MODE == 1;
            CadreLayer1->SetCaption(matrix ? (FModeMatrix_MainPrev == MMMP_current ? QStringLiteral("Output 2")
                                                                                     : QStringLiteral("Output 1"))
                                           : (FDIM_PRESET == 0 ? QStringLiteral("MAIN ") : QStringLiteral("PREVIEW")));
        }
        CadreLayer1->SetDIM_PRESET(FDIM_PRESET == 0 ? TL_DIM_PRESET_Current : TL_DIM_PRESET_Next);
        int width = 0, height = 0;
        if (layer >= 2 && layer <= 5) {
            width = mirror(Var::PE_SIZE_H, FDIM_PRESET, layer);
            height = mirror(Var::PE_SIZE_V, FDIM_PRESET, layer);
        } else {
            const int picture = LayerLimits::PictureNumber(layer, mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer));
            width = fDriver.GetVarDim1(picture, Var::PSTATUS_WIDTH);
            height = fDriver.GetVarDim1(picture, Var::PSTATUS_HEIGHT);
        }
        CadreLayer1->SetPE_POS_HMin(layer, 32768 - width);
        CadreLayer1->SetPE_POS_VMin(layer, 32768 - height);
        CadreLayer1->SetPE_POS_HMax(layer, 32768 + w);
        CadreLayer1->SetPE_POS_VMax(layer, 32768 + h);
        CadreLayer1->SetPE_SIZE_HMin(layer, 0);
        CadreLayer1->SetPE_SIZE_VMin(layer, 0);
        CadreLayer1->SetPE_SIZE_HMax(layer, w);
        CadreLayer1->SetPE_SIZE_VMax(layer, h);
        CadreLayer1->SetPE_POS_H(layer, mirror(Var::PE_POS_H, FDIM_PRESET, layer));
        CadreLayer1->SetPE_POS_V(layer, mirror(Var::PE_POS_V, FDIM_PRESET, layer));
        CadreLayer1->SetPE_INPUT(layer, mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer));
        CadreLayer1->SetPE_SIZE_H(layer, width);
        CadreLayer1->SetPE_SIZE_V(layer, height);
    }
    CadreLayer1->SetDIM_LAYER(FDIM_LAYER);
}

void TForm_Preset::GestionActiveItemInBoxLayer()
{
    bool any = false;
    for (int layer = 0; layer < LayerCount; ++layer) {
        const bool has = mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer) != 0;
        SmartItems_Layer->SetItemEnabled(layer, has);
        any = any || has;
    }
    // Without a source in any layer there is no layer to set up.
    const bool offered = any || FSWITCHER_MODE == 1;
    fLayerOffered = offered;
    GestionSlide1->SetItemEnabled(1, offered && FEnabledPreset);
    if (!offered && OpenedPage() == 1)
        OpenPage(0);
    GestionGestionSlideString();
}

void TForm_Preset::GestionEnabledButtonInterfacePreset()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    Rows::SourceRowInput in;
    in.layer = FDIM_LAYER;
    in.dev = dev;
    in.framesValid = fDriver.GetVar(Var::PFRAMES_VALID);
    in.logosValid = fDriver.GetVar(Var::PLOGOS_VALID);
    in.inUsed = FIN_USED;
    in.enabledPreset = FEnabledPreset;
    const auto row = Rows::SourceButtons(in);
    if (!row)
        return;
    QList<bool> visible;
    for (int k = 1; k <= 14; ++k) {
        fSourceButtons[std::size_t(k)]->setEnabled((*row)[std::size_t(k - 1)].enabled);
        visible << (*row)[std::size_t(k - 1)].visible;
    }
    placeSourceRow(visible);
    GestionDownButtons();
}

void TForm_Preset::GestionAffichageFormPresetXSpeedButton()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    const std::array<bool, 7> visible = Rows::LayerButtonsVisible(FSWITCHER_MODE, dev);
    placeLayerRow(QList<bool>(visible.begin(), visible.end()));
}

void TForm_Preset::GestionAffichageTabSheet()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    const int active = PageControl_Layer->currentIndex();
    const auto shown = Rows::LayerPagesShown(FDIM_LAYER, FSWITCHER_MODE, dev);
    for (int page = 0; page < Rows::LayerPageCount; ++page)
        PageControl_Layer->setTabVisible(page, shown[std::size_t(page)]);
    if (active >= 0 && !shown[std::size_t(active)]) {
        const auto first = std::find(shown.begin(), shown.end(), true);
        PageControl_Layer->setCurrentIndex(int(first - shown.begin()));
    }
    if (PageControl_Layer->currentIndex() == Rows::pgSizeTemplates && PageControl_Layer->isVisible())
        PageControl_Layer->currentWidget()->setFocus();
}

// The transition items and the flips the model and the selected layer's kind allow; one
// rule for the layer selection and the model adaptation, so neither undoes the other.
void TForm_Preset::GestionLayerItems(int dev)
{
    for (TSmartItems *items : {SmartItems_PE_OPENING_TRANSITION, SmartItems_PE_CLOSING_TRANSITION})
        for (int t = 0; t < Labels::Tab_Transition.Count(); ++t)
            items->SetItemVisible(t, Rows::TransitionOffered(t, FDIM_LAYER, dev));
    const Rows::Flips flips = Rows::FlipsOffered(FDIM_LAYER, dev);
    LMDCheckBox_PE_FLIPH->setVisible(flips.horizontal);
    LMDCheckBox_PE_FLIPV->setVisible(flips.vertical);
}

void TForm_Preset::GestionAffichageReglage()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    for (QWidget *w : std::as_const(fSizeControls))
        w->setVisible(Rows::SizeControlsShown(FDIM_LAYER));
    GestionLayerItems(dev);
}

// The freeze buttons beside the live rows act on this window's preset: the panel of the
// current preset in the main window, of the next one otherwise (both windows in the
// matrix mode). Being on "Layers Input", they show only with that page.
void TForm_Preset::GestionFreezePanels()
{
    Panel_Preset_Current_Freeze->setVisible(FDIM_PRESET == 0);
    Panel_Preset_Next_Freeze->setVisible(FDIM_PRESET != 0);
}

void TForm_Preset::GestionAudioSourceButtons(int dev)
{
    using namespace DeviceModel::Cap;
    // The audio inputs the model has: analog 1..8, DVI 1..2, SDI 1..4.
    for (int tag = 1; tag <= 14; ++tag) {
        const int row = tag <= 8 ? AnalogAudioInputs : tag <= 10 ? DviAudioInputs : SdiAudioInputs;
        const int n = tag <= 8 ? tag : tag <= 10 ? tag - 8 : tag - 10;
        fAudioButtons[std::size_t(tag)]->setVisible(DeviceModel::Capability(row, dev) >= n);
    }
}

void TForm_Preset::GestionMATRIX_MIRROR()
{
    auto *mirror = fLayerPage.get<TSmartItems>("SmartItems_MATRIX_MIRROR");
    // "Position" moves a picture layer's copy, "Position and live" a live layer's.
    mirror->SetItemVisible(2, FDIM_LAYER >= 2 && FDIM_LAYER <= 7);
    mirror->SetItemVisible(3, FDIM_LAYER >= 2 && FDIM_LAYER <= 5);
}

void TForm_Preset::GestionAffichageFctDEV()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    GestionAudioSourceButtons(dev);
    GestionLayerItems(dev);
    for (int style = 0; style < Labels::Tab_BorderStyle.Count(); ++style)
        SmartItems_BORDERSTYLE->SetItemVisible(style, Rows::BorderStyleOffered(style, dev));
    SpeedButton_PE_SMOOTH_MOVE->setVisible(Rows::Offers(DeviceModel::Cap::PresetOption41, dev));
    // The device arranges the layers of a preset only in the mixer mode.
    PageControlPreset->setTabVisible(PageControlPreset->indexOf(TabSheet_Layout), FSWITCHER_MODE == 0);
    for (const LayoutButton &b : LayoutButtons)
        TabSheet_Layout->findChild<QWidget *>(QStringLiteral("SpeedButton_Layout%1").arg(b.value))
            ->setVisible(b.value >= 14);
    // The live layers are offered the model's inputs, the pictures its stored pictures.
    for (int layer : {2, 3, 4})
        for (int input = 1; input <= 14; ++input)
            fLiveCombos[std::size_t(layer)]->SetItemVisible(
                input, Rows::Offers(DeviceModel::Cap::AnalogInput1 + input - 1, dev));
    const int frames = DeviceModel::Capability(DeviceModel::Cap::FrameMemories, dev);
    const int logos = DeviceModel::Capability(DeviceModel::Cap::LogoMemories, dev);
    for (int n = 1; n <= 8; ++n) {
        fLiveCombos[0]->SetItemVisible(n, frames >= n);
        fLiveCombos[6]->SetItemVisible(n, logos >= n);
        fLiveCombos[7]->SetItemVisible(n, logos >= n);
    }
    GestionAffichageFormPresetXSpeedButton();
    GestionEnabledButtonInterfacePreset();
}

void TForm_Preset::GestionSWITCHERMODE()
{
    const int mode = FSWITCHER_MODE;
    const int dev = fDriver.GetVar(Var::DEV);
    fGlyphSet = Rows::GlyphSetOf(mode);
    GestionGlyphs();
    if (DeviceModel::ReturnDevValid(dev))
        for (int layer = 0; layer < LayerCount; ++layer)
            StringGrid_Layer->setRowHidden(layer, Rows::LayerRowMasked(layer, mode, dev));
    const std::array<bool, 4> freezes = Rows::FreezeButtonsShown(mode);
    for (const auto &panel : fFreezeButtons)
        for (std::size_t i = 0; i < panel.size(); ++i)
            panel[i]->setVisible(freezes[i]);
    placeFreezeButtons();
    const Rows::Place freezeAll = Rows::FreezeAllPlace(mode);
    SpeedButton_Freeze_InputActif->setGeometry(freezeAll.left, Rows::FreezeAllTop, freezeAll.width,
                                               Rows::FreezeAllHeight);
    SpeedButton_Freeze_InputActif->setVisible(true);
    SpeedButton_Freeze_InputActif->setIcon(fImageList_Freeze[mode == 1 ? 0 : FDIM_PRESET == 0 ? 2 : 1]);
    GestionCanvasOptions();
    Image_CadreBpsOutput->setVisible(mode == 1);
    Image_CadreBpsMain->setVisible(mode != 1 && FDIM_PRESET == 0);
    Image_CadreBpsPreview->setVisible(mode != 1 && FDIM_PRESET != 0);
    for (int row = 0; row < LayerCount; ++row)
        StringGrid_Layer->item(row, 0)->setText(Rows::LayerRowCaption(row, mode, FDIM_LAYER));
    GestionMatrixOutputRow();
    GestionAffichageFormPresetXSpeedButton();
}

// In the matrix mode the background row names the output this window edits.
void TForm_Preset::GestionMatrixOutputRow()
{
    const bool matrix = FSWITCHER_MODE == 1;
    if (matrix && FDIM_LAYER != 2 && FDIM_LAYER != 3)
        return;
    if (matrix)
        StringGrid_Layer->item(2, 0)->setText(Rows::LayerRowCaption(2, FSWITCHER_MODE, FDIM_LAYER));
    Image_Output1->setVisible(matrix && FDIM_LAYER == 2);
    Image_Output2->setVisible(matrix && FDIM_LAYER == 3);
    const QRect cell = StringGrid_Layer->visualRect(StringGrid_Layer->model()->index(2, 0));
    for (QLabel *picture : {Image_Output1, Image_Output2})
        picture->move(cell.right() - picture->width() - 2, cell.top() + (cell.height() - picture->height()) / 2);
}

// Only the next preset's canvas outside the matrix mode takes the main window's display
// options. While it shows them its state is theirs, so it is read back before the canvas
// goes plain: the options survive a trip through a plain mode however they were set.
void TForm_Preset::GestionCanvasOptions()
{
    if (fCanvasFollowsMain) {
        fMainAnimation = CadreLayer1->ModeAnimation();
        fMainDeep = CadreLayer1->Deep();
    }
    fCanvasFollowsMain = FDIM_PRESET == 1 && FSWITCHER_MODE != 1;
    CadreLayer1->SetModeAnimation(fCanvasFollowsMain && fMainAnimation);
    CadreLayer1->SetDeep(fCanvasFollowsMain && fMainDeep);
}

void TForm_Preset::SetCanvasOptions(bool animation, bool deep)
{
    fMainAnimation = animation;
    fMainDeep = deep;
    fCanvasFollowsMain = false;
    GestionCanvasOptions();
}

// ---- glyphs

// Every glyph again from the on-air flags, for the mode and the slot now edited.
void TForm_Preset::GestionGlyphs()
{
    for (int layer : LayerButtonTags)
        showGlyph(Rows::LayerGlyph(layer),
                  Rows::LayerGlyphList(layer, FLayerActif[std::size_t(layer)], FSWITCHER_MODE, FDIM_PRESET));
    if (FSWITCHER_MODE == 1)
        SetInputActif(0, FInputActif[0]); // the matrix mode redraws the whole row
    else
        for (int input = 1; input <= 14; ++input)
            SetInputActif(input, FInputActif[std::size_t(input)]);
    // A set changed under a glyph keeps its state.
    for (int glyph = 0; glyph < Rows::GlyphCount; ++glyph)
        showGlyph(glyph, fGlyphShown[std::size_t(glyph)]);
}

void TForm_Preset::SetLayerActif(int layer, bool onAir)
{
    if (layer < 0 || layer >= LayerCount || Rows::LayerGlyph(layer) < 0)
        return;
    FLayerActif[std::size_t(layer)] = onAir;
    showGlyph(Rows::LayerGlyph(layer), Rows::LayerGlyphList(layer, onAir, FSWITCHER_MODE, FDIM_PRESET));
}

bool TForm_Preset::LayerActif(int layer) const
{
    return layer >= 0 && layer < LayerCount && FLayerActif[std::size_t(layer)];
}

void TForm_Preset::SetInputActif(int input, bool onAir)
{
    if (input < 0 || input > 14)
        return;
    FInputActif[std::size_t(input)] = onAir;
    showGlyphs(Rows::InputGlyphs(input, onAir, FSWITCHER_MODE, FDIM_PRESET, mirror(Var::PE_INPUTNUM, 1, FDIM_LAYER),
                                 mirror(Var::PE_INPUTNUM, 0, FDIM_LAYER), fDriver.GetVar(Var::DEV)));
}

bool TForm_Preset::InputActif(int input) const
{
    return input >= 0 && input <= 14 && FInputActif[std::size_t(input)];
}

void TForm_Preset::ClignoChange()
{
    if (FSWITCHER_MODE != 1)
        return;
    fClignoPhase = !fClignoPhase;
    showGlyphs(Rows::BlinkGlyphs(fClignoPhase, mirror(Var::PE_INPUTNUM, 1, FDIM_LAYER),
                                 mirror(Var::PE_INPUTNUM, 0, FDIM_LAYER)));
    if ((FDIM_LAYER == 2 || FDIM_LAYER == 3) && ClignoAudioCaptions)
        ClignoAudioCaptions(fClignoPhase, FDIM_LAYER == 2 ? 8 : 9);
}

void TForm_Preset::GestionDownButtons()
{
    int down = FDIM_LAYER;
    if (FSWITCHER_MODE == 1)
        down = (FDIM_LAYER == 2 || FDIM_LAYER == 3) ? 2 : (FDIM_LAYER == 4 || FDIM_LAYER == 5) ? 3 : (FDIM_LAYER == 6 || FDIM_LAYER == 7) ? 6 : 0;
    for (int tag : LayerButtonTags)
        fLayerButtons[std::size_t(tag)]->setChecked(tag == down);
    const int source = mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER);
    for (int tag = 0; tag <= 14; ++tag)
        fSourceButtons[std::size_t(tag)]->setChecked(tag == source);
}

// ---- layer selection

void TForm_Preset::SetDIMLayer(int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    FDIM_LAYER = layer;
    {
        const QSignalBlocker block(SmartItems_Layer);
        SmartItems_Layer->SetItemIndex(layer);
    }
    if (layer >= 2 && layer <= 5 && mirror(Var::PE_INPUTNUM, 1, layer) != 0 && JusteMe && JusteMe() == 1) {
        if (MarkSelected)
            MarkSelected(FDIM_PRESET);
        if (GestionPreSendIndexSmartItems_INPUTPLUG)
            GestionPreSendIndexSmartItems_INPUTPLUG(layer, FDIM_PRESET);
    }
    GestionGestionSlideString();
    RefreshFctDIMPRESETDIMLAYER();
    fBindings->refreshRows();
    GestionAffichageTabSheet();
    GestionAffichageReglage();
    GestionEnabledTransitionWay();
    GestionEnabledButtonInterfacePreset();
    GestionDownButtons();
    GestionMatrixOutputRow();
    SpeedButton_PE_SIZE_ASP->setChecked(fLocks.isDown(LayerLimits::LockPair::Size, layer));
    SpeedButton_PE_CROP_WIN_SIZE_ASP->setChecked(fLocks.isDown(LayerLimits::LockPair::Zoom, layer));
}

void TForm_Preset::writePreviewedLayer()
{
    if (WritePreviewedLayer)
        WritePreviewedLayer(FDIM_LAYER);
    else if (fDriver.GetVar(Var::PREVIEWED_LAYER) != FDIM_LAYER)
        fDriver.SetVar(Var::PREVIEWED_LAYER, quint16(FDIM_LAYER));
}

void TForm_Preset::SpeedButton_LayerClick(int tag)
{
    SetDIMLayer(tag);
    writePreviewedLayer();
}

void TForm_Preset::OnDIMLAYERMouseDown()
{
    SetDIMLayer(CadreLayer1->DIM_LAYER());
    writePreviewedLayer();
}

void TForm_Preset::GridLayerClick(int layer)
{
    if (layer < 0 || layer >= LayerCount || mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer) == 0)
        return;
    SetDIMLayer(layer);
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
    OpenPage(1);
}

// ---- sources

void TForm_Preset::SpeedButton_InputClick(int tag)
{
    if (FDIM_LAYER >= 2 && FDIM_LAYER <= 5 && MarkSelected)
        MarkSelected(-1); // JusteMe := 1
    write(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER, tag);
    // The button shows the device's answer, not the click.
    if (tag != 0)
        fSourceButtons[std::size_t(tag)]->setChecked(false);
    else
        SpeedButton_Black->setChecked(true);
    if (GestionPreSendIndexSmartItems_INPUTPLUG)
        GestionPreSendIndexSmartItems_INPUTPLUG(FDIM_LAYER, FDIM_PRESET);
}

void TForm_Preset::liveComboChosen(int layer, int value)
{
    // In the matrix mode the background combo writes whichever of the two backgrounds is
    // selected.
    if (layer == 2 && FSWITCHER_MODE == 1 && (FDIM_LAYER == 2 || FDIM_LAYER == 3))
        layer = FDIM_LAYER;
    write(Var::PE_INPUTNUM, FDIM_PRESET, layer, value);
    SetDIMLayer(layer);
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
}

void TForm_Preset::BitBtn_ClearClick()
{
    // The background last, so the screen never goes black under layers still shown.
    for (int layer : {0, 1, 3, 4, 5, 6, 7, 2})
        write(Var::PE_INPUTNUM, FDIM_PRESET, layer, 0);
}

void TForm_Preset::LayoutButtonClick(int value)
{
    fDriver.SetVar(Var::SET_QUAD_LAYOUT, quint16(value));
}

void TForm_Preset::SizeTemplateClick(int index)
{
    if (index < 0 || index >= int(LayerLimits::SizeTemplates.size()))
        return;
    ResizePipCentered(LayerLimits::SizeTemplates[std::size_t(index)].factor);
}

void TForm_Preset::ResizePipCentered(double factor)
{
    for (const LayerLimits::Write &w : LayerLimits::ResizePipCentered(factor, layerInput()))
        writeDirect(w.var, w.preset, w.layer, w.value);
}

void TForm_Preset::SpeedButton_PE_SIZE_ASPClick()
{
    const bool down = SpeedButton_PE_SIZE_ASP->isChecked()
                      && fLocks.press(LayerLimits::LockPair::Size, FDIM_LAYER, mirror(Var::PE_SIZE_H, FDIM_PRESET, FDIM_LAYER),
                                      mirror(Var::PE_SIZE_V, FDIM_PRESET, FDIM_LAYER));
    if (!down)
        fLocks.release(LayerLimits::LockPair::Size, FDIM_LAYER);
    SpeedButton_PE_SIZE_ASP->setChecked(down);
}

void TForm_Preset::SpeedButton_PE_BORDER_SIZEClick()
{
    const bool down = SpeedButton_PE_BORDER_SIZE->isChecked()
                      && fLocks.press(LayerLimits::LockPair::BorderSize, FDIM_LAYER,
                                      mirror(Var::PE_BORDER_SIZE_H, FDIM_PRESET, FDIM_LAYER),
                                      mirror(Var::PE_BORDER_SIZE_V, FDIM_PRESET, FDIM_LAYER));
    if (!down)
        fLocks.release(LayerLimits::LockPair::BorderSize, FDIM_LAYER);
    SpeedButton_PE_BORDER_SIZE->setChecked(down);
}

// ---- border, transitions, toggles, audio and freeze

// A slider row of the layer page: its caption, bar and field.
void TForm_Preset::setSliderRowVisible(const char *name, bool shown)
{
    for (const char *prefix : {"ScrollBar_", "EditUpDown_"})
        fLayerPage.get<QWidget>(prefix, name)->setVisible(shown);
    if (QWidget *caption = findChild<QWidget *>(QStringLiteral("Label_") + QLatin1String(name)))
        caption->setVisible(shown);
}

void TForm_Preset::GestionAffichageFctPE_BORDER_STYLE()
{
    const LayerAttributes::BorderLayout b =
        LayerAttributes::BorderLayoutOf(mirror(Var::PE_BORDER_STYLE, FDIM_PRESET, FDIM_LAYER));
    setSliderRowVisible("PE_BORDER_COLOR", b.colour);
    setSliderRowVisible("PE_BORDER_ALPHA", b.opacity);
    setSliderRowVisible("PE_BORDER_SIZE_H", b.size);
    setSliderRowVisible("PE_BORDER_SIZE_V", b.size);
    SpeedButton_PE_BORDER_SIZE->setVisible(b.size);
    fLayerPage.widget("SmartItems_PE_BORDER_SHADOW_POS")->setVisible(b.shadowPosition);
    fLayerPage.widget("Label_PE_BORDER_SHADOW_POS")->setVisible(b.shadowPosition);
}

void TForm_Preset::GestionEnabledTransitionWay()
{
    struct Side
    {
        int transition;
        const char *list, *label, *duration;
        const Labels::TLabelList &labels;
        bool opening;
    };
    const Side sides[] = {
        {Var::PE_OPENING_TRANSITION, "SmartItems_PE_OPENING_TRANSITION_WAY", "Label_PE_OPENING_TRANSITION_WAY",
         "PE_OPENING_DURATION", Labels::Tab_OpeningWay, true},
        {Var::PE_CLOSING_TRANSITION, "SmartItems_PE_CLOSING_TRANSITION_WAY", "Label_PE_CLOSING_TRANSITION_WAY",
         "PE_CLOSING_DURATION", Labels::Tab_ClosingWay, false},
    };
    for (const Side &side : sides) {
        const LayerAttributes::TransitionWays t =
            LayerAttributes::TransitionWaysOf(mirror(side.transition, FDIM_PRESET, FDIM_LAYER), side.opening);
        auto *ways = fLayerPage.get<TSmartItems>(side.list);
        for (int w = 0; w < side.labels.Count() && w < ways->count(); ++w) {
            ways->SetItemString(w, w == 6 && !t.way6.isEmpty() ? t.way6 : side.labels.labels[w]);
            ways->SetItemVisible(w, t.ways[std::size_t(w)]);
        }
        ways->setVisible(t.wayList);
        fLayerPage.widget(side.label)->setVisible(t.wayList);
        setSliderRowVisible(side.duration, t.duration);
    }
    // The ways are asked again once everything is known, but not while a configuration file
    // is being sent, whose own values are still arriving.
    const bool loading = ConfigurationLoading && ConfigurationLoading();
    if (FReadInfoStatusConnection == TOrviaVariables::_RemoteControlSoftware_LoadFinish && !loading
        && FDIM_LAYER >= 0) {
        fDriver.QueryVar(Var::PE_OPENING_TRANSITION_WAY, {FDIM_PRESET, FDIM_LAYER});
        fDriver.QueryVar(Var::PE_CLOSING_TRANSITION_WAY, {FDIM_PRESET, FDIM_LAYER});
    }
}

int TForm_Preset::AudioLayer() const
{
    return LayerAttributes::AudioLayer(FSWITCHER_MODE, FDIM_LAYER);
}

void TForm_Preset::GestionToggles()
{
    const QSignalBlocker blockSmooth(SpeedButton_PE_SMOOTH_MOVE);
    SpeedButton_PE_SMOOTH_MOVE->setChecked(mirror(Var::PE_SMOOTH_MOVE, FDIM_PRESET, FDIM_LAYER) & 1);
    const int flip = mirror(Var::PE_FLIP, FDIM_PRESET, FDIM_LAYER);
    for (auto [box, bit] : {std::pair{LMDCheckBox_PE_FLIPH, 1}, std::pair{LMDCheckBox_PE_FLIPV, 2}}) {
        const QSignalBlocker block(box);
        box->setChecked(flip & bit);
    }
    const QSignalBlocker blockMute(SpeedButton_PE_AUDIO_AUX_MUTE);
    SpeedButton_PE_AUDIO_AUX_MUTE->setChecked(mirror(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer()) & 1);
}

void TForm_Preset::SpeedButton_PE_SMOOTH_MOVEClick()
{
    write(Var::PE_SMOOTH_MOVE, FDIM_PRESET, FDIM_LAYER,
          LayerAttributes::ToggleWrite(mirror(Var::PE_SMOOTH_MOVE, FDIM_PRESET, FDIM_LAYER)));
    GestionToggles();
}

void TForm_Preset::SpeedButton_PE_AUDIO_AUX_MUTEClick()
{
    write(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer(),
          LayerAttributes::ToggleWrite(mirror(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer())));
    GestionToggles();
}

void TForm_Preset::LMDCheckBox_PE_FLIPClick()
{
    const int flip = (LMDCheckBox_PE_FLIPH->isChecked() ? 1 : 0) | (LMDCheckBox_PE_FLIPV->isChecked() ? 2 : 0);
    write(Var::PE_FLIP, FDIM_PRESET, FDIM_LAYER, flip);
    GestionToggles();
}

void TForm_Preset::SpeedButton_AUDIO_SOURCEClick(int tag)
{
    write(Var::PE_INPUTNUM, FDIM_PRESET, AudioLayer(), tag);
    SetAUDIO_SOURCE(FAUDIO_SOURCE);
}

void TForm_Preset::SetAUDIO_SOURCE(int source)
{
    FAUDIO_SOURCE = source;
    for (int tag = 0; tag < int(fAudioButtons.size()); ++tag) {
        QToolButton *b = fAudioButtons[std::size_t(tag)];
        b->setChecked(tag == source);
        b->setStyleSheet({});
    }
    GestionToggles();
}

void TForm_Preset::SetAudioCaptionColour(int tag, const QColor &colour)
{
    if (tag >= 0 && tag < int(fAudioButtons.size()))
        fAudioButtons[std::size_t(tag)]->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

// What "Freeze all" reads: the inputs of the main preset's layers, and whether each is frozen.
int TForm_Preset::mainPresetInput(int layer)
{
    return mirror(Var::PE_INPUTNUM, 0, layer);
}

bool TForm_Preset::inputFrozen(int input)
{
    return fDriver.GetVarDim1(input - 1, Var::SET_FREEZE) != 0;
}

bool TForm_Preset::FreezeStateOfPreset()
{
    return LayerAttributes::AnyLive(FSWITCHER_MODE, std::bind_front(&TForm_Preset::mainPresetInput, this),
                                    std::bind_front(&TForm_Preset::inputFrozen, this));
}

void TForm_Preset::GestionFreeze()
{
    const QSignalBlocker block(SpeedButton_Freeze_InputActif);
    SpeedButton_Freeze_InputActif->setCheckable(true);
    SpeedButton_Freeze_InputActif->setChecked(!FreezeStateOfPreset());
}

void TForm_Preset::SpeedButton_Freeze_InputActifClick()
{
    const auto writes = LayerAttributes::FreezeAll(FSWITCHER_MODE, std::bind_front(&TForm_Preset::mainPresetInput, this),
                                                   std::bind_front(&TForm_Preset::inputFrozen, this));
    for (const LayerAttributes::FreezeWrite &w : writes)
        fDriver.SetVarDim1(w.index, Var::SET_FREEZE, quint16(w.value));
    GestionFreeze();
}

void TForm_Preset::SpeedButton_Freeze_LayerClick(int layer)
{
    // In the matrix mode each window freezes only the output layer it edits.
    if (FSWITCHER_MODE == 1 && layer != FDIM_LAYER)
        return;
    const int input = mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer);
    if (input < 1 || input > 14)
        return;
    fDriver.SetVarDim1(input - 1, Var::SET_FREEZE,
                       quint16(LayerAttributes::ToggleWrite(fDriver.GetVarDim1(input - 1, Var::SET_FREEZE))));
}

void TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick()
{
    const bool down = SpeedButton_PE_CROP_WIN_SIZE_ASP->isChecked()
                      && fLocks.press(LayerLimits::LockPair::Zoom, FDIM_LAYER,
                                      mirror(Var::PE_CROP_WIN_SIZE_H, FDIM_PRESET, FDIM_LAYER),
                                      mirror(Var::PE_CROP_WIN_SIZE_V, FDIM_PRESET, FDIM_LAYER));
    if (!down)
        fLocks.release(LayerLimits::LockPair::Zoom, FDIM_LAYER);
    SpeedButton_PE_CROP_WIN_SIZE_ASP->setChecked(down);
}

// ---- canvas drags

void TForm_Preset::canvasMove(int var, int value, int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    const int v = fLimits.limitCanvasPosition(var, value);
    const auto pair = LayerLimits::PairOf(var);
    const LayerLimits::LockedChange change =
        pair ? fLimits.ApplyAspectLock(var, v, fLocks.ratio(*pair, layer)) : LayerLimits::LockedChange{var, v};
    if (FTurbo) {
        for (const LayerLimits::Write &w : change.writes(FDIM_PRESET, FDIM_LAYER))
            writeDirect(w.var, w.preset, w.layer, w.value);
        return;
    }
    if (FDIM_PRESET < 0 || FDIM_PRESET >= BufferSlots || change.value < 0 || change.value > 65535)
        return;
    fBuffers.move(var, FDIM_PRESET, layer, int(change.value));
    if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535
        && change.follower != fBuffers.newest(change.followerVar, FDIM_PRESET, layer))
        fBuffers.move(change.followerVar, FDIM_PRESET, layer, int(change.follower));
    if (fBuffers.waiting())
        startTimeBuffer();
}

// Left running when it runs: restarting it at every mouse move would hold the next
// value back for as long as the drag lasts.
void TForm_Preset::startTimeBuffer()
{
    if (!fTimeBuffer->isActive())
        fTimeBuffer->start();
}

void TForm_Preset::reported(int var, int slot, int layer)
{
    fBuffers.reported(var, slot, layer, 0);
    if (fBuffers.waiting())
        startTimeBuffer();
}

void TForm_Preset::OnTimeBufferEvent()
{
    fBuffers.tick();
    if (!fBuffers.waiting())
        fTimeBuffer->stop();
}

void TForm_Preset::clearBuffers()
{
    fBuffers.clear();
    fTimeBuffer->stop();
    fBindings->ClearAll();
}
