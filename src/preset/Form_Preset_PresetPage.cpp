// The "Preset" page of the preset window: the layer grid with each layer's source and the
// per-layer freeze buttons, the device's layouts of the layers, and the preset's audio;
// and what "Freeze all" and the audio source buttons do.

#include "Form_Preset.h"

#include "BindingWidgets.h"
#include "DeviceModel.h"
#include "LayerAttributes.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;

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

// In the matrix mode the background row of the grid carries the output's picture.
void TForm_Preset::buildOutputPictures()
{
    for (int output = 1; output <= 2; ++output) {
        auto *picture = new QLabel(StringGrid_Layer->viewport());
        picture->setObjectName(QStringLiteral("Image_Output%1").arg(output));
        picture->setPixmap(PresetButtonBar::drawMark(QSize(22, 16), QColor(40, 90, 180), QString::number(output)));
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
        // Its buttons are placed by hand beside the grid rows, so the panel has no layout to
        // size it: it takes the grid's height, or the buttons would be cut to nothing.
        panel->setFixedSize(26, StringGrid_Layer->maximumHeight());
        panel->setVisible(false);
        for (int layer = 2; layer <= 5; ++layer) {
            auto *b = new QToolButton(panel);
            b->setObjectName(QStringLiteral("SpeedButton_Freeze_%1_%2").arg(QLatin1String(names[p])).arg(layer));
            b->setProperty("Tag", layer);
            connect(b, &QToolButton::clicked, this, [this, layer] { SpeedButton_Freeze_LayerClick(layer); });
            b->setCheckable(true);
            b->setStyleSheet(downStateStyle());
            b->setIcon(fRows->ImageList_Freeze(2 - p));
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

void TForm_Preset::buildPresetPage()
{
    TabSheet_Preset = new QWidget;
    TabSheet_Preset->setObjectName(QStringLiteral("TabSheet_Preset"));
    auto *outer = new QVBoxLayout(TabSheet_Preset);
    outer->setContentsMargins(2, 2, 2, 2);
    PageControlPreset = new QTabWidget(TabSheet_Preset);
    PageControlPreset->setObjectName(QStringLiteral("PageControlPreset"));
    outer->addWidget(PageControlPreset);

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

// ---- audio and freeze

void TForm_Preset::SpeedButton_AUDIO_SOURCEClick(int tag)
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Audio source"));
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
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Freeze all"));
    const auto writes = LayerAttributes::FreezeAll(FSWITCHER_MODE, std::bind_front(&TForm_Preset::mainPresetInput, this),
                                                   std::bind_front(&TForm_Preset::inputFrozen, this));
    for (const LayerAttributes::FreezeWrite &w : writes)
        fSession.changes().send(Var::SET_FREEZE, TVarArrayGetIndex{w.index}, quint16(w.value));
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
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Freeze"));
    fSession.changes().send(Var::SET_FREEZE, TVarArrayGetIndex{input - 1},
                            quint16(LayerAttributes::ToggleWrite(fDriver.GetVarDim1(input - 1, Var::SET_FREEZE))));
}
