/*
 * Builds the audio page from constant tables: two output columns, the input rows, the Aux row, the
 * SDI channel lists and the input mode. Builder::make turns a table line and an instance into a
 * named control bound to its variable, and fControls keeps the widgets by object name. The later
 * methods find them again through those names to enable, show or retitle them, so the name
 * patterns are part of the page's logic. Values travel through the bindings, while two rules
 * handle what depends on the automatic delay and the de-embedder lock. The SDI lists stand outside
 * the layouts and are moved by hand after each layout change.
 */
#include "Page_Audio.h"

#include "AudioBalance.h"
#include "AudioLevel.h"
#include "BindingWidgets.h"
#include "DeviceModel.h"
#include "Dictionary.h"
#include "DoubleItems.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>

#include "OnStateLook.h"
#include <QVBoxLayout>

#include <span>

using namespace AudioLogic;
using namespace Binding;

namespace {

// The output mode as the radio groups offer it; the blank after "Stereo" is the label's.
const Labels::TLabelList Tab_AUDIO_MODE{"Tab_AUDIO_MODE", {QStringLiteral("Mono"), QStringLiteral("Stereo ")}, {0, 1}};

enum TAudioKind {
    akLevel,    // a level control and its numeric field
    akBalance,  // a balance control and its numeric field
    akDelay,    // a caption, a scroll bar and its numeric field
    akToggle,   // a checkable button
    akMode,     // a radio group
    akList,     // a list control
    akSdiLeft,  // the left side of a double item list
    akSdiRight, // its right side, on the same control
};

// Colours written as $00BBGGRR, the byte order the form designs keep them in; the level
// of an output takes its output's colour.
constexpr QRgb vcl(unsigned bgr)
{
    // The lowest byte is red: vcl(0xFF7575) gives red 0x75, green 0x75, blue 0xFF, a light blue.
    // qRgb also sets full alpha, so no colour made here equals 0, not even black, and 0 stays free
    // to mean "none given".
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

using TFormat = QString (*)(const std::vector<int> &values);

// One line of a table, turned into a control by Builder::make. The tables use designated
// initializers, which C++ wants in declaration order, so moving a member here means reordering the
// tables as well.
struct TAudioControl
{
    // "%1" stands for the instance's name ("Main", "3", "Aux"), "%2" for its number.
    const char *name = nullptr;
    const char *field = nullptr; // the numeric field beside a level, balance or delay
    const char *caption = nullptr;
    int variable = -1;
    bool scalar = false;
    TAudioKind kind = akLevel;
    int column = 0; // inputs: the grid column; outputs: the line of the column
    const Labels::TLabelList *list = nullptr;
    double shownMin = 0;
    double shownMax = 0;
    const char *suffix = "";
    TArronditOrFloat rounding = _Vers0;
    TFormat format = nullptr;
    // The scale a typed number is read on, for the fields whose text is replaced.
    std::optional<TAudioScale> scale = std::nullopt;
    QRgb colour = 0; // a level's ColorAsk (0: the instance's), a balance's left colour
    QRgb colourRight = 0;
};

// What changes when the same table is used again: the texts for "%1" and "%2", the element of the
// variable, and the colour for a level that has none of its own. Lines marked scalar ignore the
// index, so it may stay -1 for them.
struct TInstance
{
    QString name;
    QString number;
    int index = -1;
    QRgb colour = 0;
};

// The variable's dictionary default serves as the middle position. The look-up is a plain array
// access, so the number must be that of a real variable.
int centreOf(int variable)
{
    return OrviaDictionary[variable].Default;
}

// TFormat is a plain function pointer and cannot capture anything, so each text has its own
// function and the balance ones fetch their centre themselves. make registers them with one
// variable, hence v[0].
QString masterText(const std::vector<int> &v) { return MasterVolumeText(v[0]); }
QString levelText(const std::vector<int> &v) { return InputLevelText(v[0]); }
QString auxLevelText(const std::vector<int> &v) { return AuxLevelText(v[0]); }
QString balanceText(const std::vector<int> &v) { return BalanceText(v[0], centreOf(Var::AUDIO_BALANCE)); }
QString auxBalanceText(const std::vector<int> &v) { return AuxBalanceText(v[0], centreOf(Var::AUDIO_AUX_BALANCE)); }

constexpr QRgb InputLevelColour = vcl(0xFF7575);
constexpr QRgb BalanceLeft = vcl(0xFF6262);
constexpr QRgb BalanceRight = vcl(0xFF9595);

// One output column; "%1" is "Main" or "Prelist", "%2" is 1 or 2.
const TAudioControl OutputTable[] = {
    {.name = "RadioGroup_Audio_Mode_%1", .caption = "Mode", .variable = Var::AUDIO_MODE, .kind = akMode, .column = 1,
     .list = &Tab_AUDIO_MODE},
    {.name = "AudioLevel_Audio_Master_Volume_%1", .field = "EditUpDown_Audio_Master_Volume_%1",
     .variable = Var::AUDIO_MASTER_VOLUME, .kind = akLevel, .column = 2, .shownMin = -50, .shownMax = 100,
     .suffix = "dB", .format = masterText, .scale = asMasterVolume},
    {.name = "SpeedButton_Audio_mute_%1", .caption = "Mute", .variable = Var::AUDIO_MUTE, .kind = akToggle,
     .column = 3},
    {.name = "SpeedButton_AUDIO_AUTO_DELAY_Output%2", .caption = "Auto delay", .variable = Var::AUDIO_AUTO_DELAY,
     .scalar = true, .kind = akToggle, .column = 4},
    {.name = "ScrollBar_AUDIO_DELAY_Output%2", .field = "EditUpDown_AUDIO_DELAY_Output%2", .caption = "Delay",
     .variable = Var::AUDIO_DELAY, .kind = akDelay, .column = 5, .shownMin = 0, .shownMax = 80, .suffix = "ms"},
};

// One input row; "%1" is the row's name, 1 to 14.
const TAudioControl InputTable[] = {
    {.name = "AudioLevel_Audio_Level_Input_%1", .field = "EditUpDown_Audio_Level_Input_%1",
     .variable = Var::AUDIO_LEVEL, .kind = akLevel, .column = 1, .shownMin = -45, .shownMax = 18, .suffix = "dBu",
     .rounding = _Float, .format = levelText, .scale = asInputLevel, .colour = InputLevelColour},
    {.name = "AudioBalance_Audio_Balance_Input_%1", .field = "EditUpDown_Audio_Balance_Input_%1",
     .variable = Var::AUDIO_BALANCE, .kind = akBalance, .column = 3, .shownMin = 0, .shownMax = 100,
     .format = balanceText, .scale = asBalance, .colour = BalanceLeft, .colourRight = BalanceRight},
};

// Shares the name patterns of the input rows, with "Aux" in place of the number, but reads
// variables of its own that have no index.
const TAudioControl AuxTable[] = {
    {.name = "AudioLevel_Audio_Level_Input_%1", .field = "EditUpDown_Audio_Level_Input_%1",
     .variable = Var::AUDIO_AUX_LEVEL, .scalar = true, .kind = akLevel, .column = 1, .shownMin = -45,
     .shownMax = 18, .suffix = "dBu", .rounding = _Float, .format = auxLevelText, .scale = asAuxLevel,
     .colour = InputLevelColour},
    {.name = "AudioBalance_Audio_Balance_Input_%1", .field = "EditUpDown_Audio_Balance_Input_%1",
     .variable = Var::AUDIO_AUX_BALANCE, .scalar = true, .kind = akBalance, .column = 3, .shownMin = 0,
     .shownMax = 100, .format = auxBalanceText, .scale = asAuxBalance, .colour = BalanceLeft,
     .colourRight = BalanceRight},
};

// One SDI de-embedder; "%1" is 1 or 2.
const TAudioControl SdiTable[] = {
    {.name = "DoubleItems_AUDIO_SDI%1_CHAN", .caption = "SDI %1", .variable = Var::AUDIO_SDI_CHAN_LEFT,
     .kind = akSdiLeft, .list = &Labels::Tab_AUDIO_SDI_CHAN},
    {.name = "DoubleItems_AUDIO_SDI%1_CHAN", .variable = Var::AUDIO_SDI_CHAN_RIGHT, .kind = akSdiRight,
     .list = &Labels::Tab_AUDIO_SDI_CHAN},
};

const TAudioControl ModeTable[] = {
    {.name = "SmartItems_AUDIO_INPUT_MODE", .caption = "Input mode", .variable = Var::AUDIO_INPUT_MODE,
     .scalar = true, .kind = akList, .list = &Labels::Tab_AUDIO_INPUT_MODE},
};

// The number restarts at 1 for each kind: the row at AnalogRowCount is "Input DVI 1" and the one
// at SdiFirstInput is "Input SDI 1". Object names do not restart; they use input + 1 throughout.
QString rowName(int input)
{
    switch (RowKind(input)) {
    case rkAnalog: return QStringLiteral("Input %1").arg(input + 1);
    case rkDvi: return QStringLiteral("Input DVI %1").arg(input - AnalogRowCount + 1);
    case rkSdi: return QStringLiteral("Input SDI %1").arg(input - SdiFirstInput + 1);
    }
    return {};
}

constexpr int FieldWidth = 64;

QPixmap lockPicture(bool locked)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(locked ? QColor(0, 190, 0) : QColor(220, 0, 0));
    // With the one-pixel pen the circle reaches from 1 to 15, so the outline is not cut off by the
    // 16-pixel picture.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

} // namespace

// Makes and binds the controls of one table instance; returns them by object name.
struct TPage_Audio::Builder
{
    TPage_Audio &page;
    // The page's own fControls, so a control can be found by name as soon as it is made.
    QHash<QString, QWidget *> &controls;

    // For the second output "%1" gives "Prelist" and "%2" gives "2", as in
    // "ScrollBar_AUDIO_DELAY_Output2". GestionAffichageFctDEV picks out that output's controls by
    // these two endings.
    QString named(const char *pattern, const TInstance &instance) const
    {
        return QString::fromLatin1(pattern).replace(QLatin1String("%1"), instance.name)
            .replace(QLatin1String("%2"), instance.number);
    }

    // Makes the numeric field beside a level, balance or delay, so the line must have a field
    // name. It is entered in the controls here, as make enters only the main control.
    TEditUpDown *field(const TAudioControl &c, const TInstance &instance, QWidget *parent)
    {
        auto *field = new TEditUpDown(parent);
        field->setObjectName(named(c.field, instance));
        field->SetAffichageMin(c.shownMin);
        field->SetAffichageMax(c.shownMax);
        field->SetAffichageSuffix(QString::fromLatin1(c.suffix));
        field->SetArronditOrFloat(c.rounding);
        // Room for the longest text, "-50dB" or "R 66%".
        field->setFixedWidth(FieldWidth);
        controls.insert(field->objectName(), field);
        return field;
    }

    // The control of one line, and its field if it has one.
    std::pair<QWidget *, QWidget *> make(const TAudioControl &c, const TInstance &instance, QWidget *parent)
    {
        TPageBindings &b = page.fBindings;
        // A line that is not scalar needs an instance with a real index. The Aux and input mode
        // instances have none, and their tables mark each line as scalar.
        const TIndexSource index = c.scalar ? noIndex() : fixedIndex({instance.index});
        const QString name = named(c.name, instance);
        QWidget *made = nullptr;
        QWidget *side = nullptr;
        switch (c.kind) {
        case akLevel:
        case akBalance: {
            AudioControlBase *control = nullptr;
            if (c.kind == akLevel) {
                auto *level = new TAudioLevel(parent);
                // Input and Aux levels bring their own colour; the master levels leave it 0 and
                // take the output's, red for Main and green for Prelist.
                level->SetColorAsk(QColor::fromRgb(c.colour ? c.colour : instance.colour));
                control = level;
            } else {
                auto *balance = new TAudioBalance(parent);
                balance->SetColorAskLeft(QColor::fromRgb(c.colour));
                balance->SetColorAskRight(QColor::fromRgb(c.colourRight));
                control = balance;
            }
            control->setObjectName(name);
            // The two master meters share one caption; the reader needs the output's name.
            if (QLatin1String(c.name).contains(QLatin1String("Master_Volume")))
                control->setAccessibleName(QStringLiteral("%1 master volume").arg(instance.name));
            TEditUpDown *f = field(c, instance, parent);
            // Two rows read the same variable: this one ties the position to the control and the
            // field, the text row below replaces the number shown in the field.
            const int row = b.addRow({c.variable, index, TPattern::SliderPair});
            new TAudioControlBinding(b, row, control, f, control);
            const int text = b.addText({{c.variable}, index, c.format});
            new TTextBinding(b, text, f, f, TTextBinding::OverPosition);
            if (c.scale) {
                // The field shows the page's text, so a typed number is read on its scale.
                const TAudioScale scale = *c.scale;
                const int centre = centreOf(c.variable);
                // The limits are asked of the field when a text is read, not stored now. Capturing
                // f is sound because the reader is handed to that same field.
                f->SetTypedReader([f, scale, centre](const QString &typed, int position) {
                    return StepOfTypedText(scale, typed, position, f->Min(), f->Max(), centre);
                });
            }
            made = control;
            side = f;
            break;
        }
        case akDelay: {
            auto *bar = new QScrollBar(Qt::Horizontal, parent);
            bar->setObjectName(name);
            TEditUpDown *f = field(c, instance, parent);
            const int row = b.addRow({c.variable, index, TPattern::SliderPair});
            // A report must not pull the bar away from the operator in mid-drag, yet the other
            // output's bar, bound to another element of the same variable, still follows.
            new TSliderPairBinding(b, row, bar, f, f, TSliderPairBinding::PacedHeldWhileDragged);
            made = bar;
            side = f;
            break;
        }
        case akToggle: {
            auto *button = new QToolButton(parent);
            button->setObjectName(name);
            button->setText(QString::fromUtf8(c.caption));
            button->setCheckable(true);
            // A muted channel must be seen across the room.
            if (c.variable == Var::AUDIO_MUTE)
                OnStateLook::markAlert(button);
            new TToggleBinding(b, b.addRow({c.variable, index, TPattern::Toggle}), button, button);
            made = button;
            break;
        }
        case akMode: {
            auto *box = new QGroupBox(QString::fromUtf8(c.caption), parent);
            box->setObjectName(name);
            auto *layout = new QHBoxLayout(box);
            auto *group = new QButtonGroup(box);
            for (int i = 0; i < c.list->Count(); ++i) {
                auto *radio = new QRadioButton(c.list->labels[i], box);
                layout->addWidget(radio);
                // The id must be the item's place in the label list, because the binding takes it
                // as the item: 0 for Mono, 1 for Stereo. Without an id Qt would hand out negative
                // ones.
                group->addButton(radio, i);
            }
            new TRadioGroupBinding(b, b.addRow({c.variable, index, TPattern::ItemList, TTransform::Direct, c.list}),
                                   group, box);
            made = box;
            break;
        }
        case akList: {
            auto *items = new TSmartItems(parent);
            items->setObjectName(name);
            items->SetStyleType(_ComboBox);
            items->SetCaption(QString::fromUtf8(c.caption));
            items->PutMenuArrayOfString(c.list->labels);
            new TItemListBinding(b, b.addRow({c.variable, index, TPattern::ItemList, TTransform::Direct, c.list}),
                                 items, items);
            made = items;
            break;
        }
        case akSdiLeft:
        case akSdiRight: {
            // Both sides carry the same name, so the line that comes first creates the control and
            // the second finds it here. The left line has to stay first in its table, as it is the
            // one with the caption.
            auto *items = qobject_cast<TDoubleItems *>(controls.value(name));
            if (!items) {
                items = new TDoubleItems(parent);
                items->setObjectName(name);
                // No layout sizes this control, so its width is set here.
                items->resize(DoubleItemsWidth, items->height());
                if (c.caption)
                    items->SetCaption(named(c.caption, instance));
            }
            const int row = b.addRow({c.variable, index, TPattern::ItemList, TTransform::Direct, c.list});
            new TDoubleItemsSideBinding(b, row, items,
                                        c.kind == akSdiLeft ? TDoubleItemsSideBinding::Left
                                                            : TDoubleItemsSideBinding::Right,
                                        items);
            made = items;
            break;
        }
        }
        controls.insert(name, made);
        // The second widget is null for kinds without a numeric field, which the caller has to
        // allow for.
        return {made, side};
    }
};

TPage_Audio::TPage_Audio(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_Audio"));
    setWindowTitle(tr("Audio"));
    Builder builder{*this, fControls};
    // The two outputs and the input mode along the top, the input rows under them: side by
    // side they would not fit the console's width.
    auto *layout = new QVBoxLayout(this);
    auto *right = new QHBoxLayout;
    layout->addLayout(right);
    auto *inputs = new QGridLayout;
    fInputs = inputs;
    inputs->setVerticalSpacing(1);
    layout->addLayout(inputs, 1);
    // Fills one grid line: the label in column 0, the level and its field in 1 and 2, the balance
    // and its field in 3 and 4. It places the field unchecked, so its tables may hold only kinds
    // that have one.
    const auto addRow = [&](std::span<const TAudioControl> table, const TInstance &instance, int line,
                            const QString &caption) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(builder.named("Label_Audio_Input_%1", instance));
        fControls.insert(label->objectName(), label);
        inputs->addWidget(label, line, 0);
        for (const TAudioControl &c : table) {
            const auto [control, field] = builder.make(c, instance, this);
            inputs->addWidget(control, line, c.column);
            inputs->addWidget(field, line, c.column + 1, Qt::AlignVCenter);
        }
    };
    // The index counts from 0 and the name from 1: input 0 becomes
    // "AudioLevel_Audio_Level_Input_1".
    for (int input = 0; input < InputRowCount; ++input)
        addRow(InputTable, {QString::number(input + 1), {}, input}, input, rowName(input));
    addRow(AuxTable, {QStringLiteral("Aux"), {}, -1, 0}, InputRowCount, tr("Aux"));
    // Input 1's scale starts higher than the other rows': its field reads from -30 dBu.
    static_cast<TEditUpDown *>(named(QStringLiteral("EditUpDown_Audio_Level_Input_1")))->SetAffichageMin(-30);
    for (int s = 0; s < SdiShownCount; ++s) {
        auto *pictures = new QHBoxLayout;
        // Both lights are made once and share a cell; the lock rule then shows one of them or
        // neither, so no picture has to be swapped.
        for (bool locked : {true, false}) {
            auto *picture = new QLabel(this);
            picture->setObjectName(QStringLiteral("Image_AUDIO_DESEMBEND_LOCKED_SDI%1_%2")
                                       .arg(s + 1)
                                       .arg(locked ? QLatin1String("True") : QLatin1String("False")));
            picture->setPixmap(lockPicture(locked));
            const QString what = locked ? tr("SDI %1 de-embedder locked") : tr("SDI %1 de-embedder not locked");
            picture->setToolTip(what.arg(s + 1));
            picture->setAccessibleName(what.arg(s + 1));
            fControls.insert(picture->objectName(), picture);
            pictures->addWidget(picture);
        }
        // Column 5 is the one placeDoubleItems measures as lockColumn; the two numbers must change
        // together.
        inputs->addLayout(pictures, SdiFirstInput + s, 5);
    }
    // Aux sits on line InputRowCount, so the empty line after it takes up the spare height and the
    // rows stay close together.
    inputs->setRowStretch(InputRowCount + 1, 1);
    // The rows keep to the left; the room to spare goes to the right of them.
    inputs->setColumnStretch(inputs->columnCount(), 1);

    auto *outputs = new QHBoxLayout;
    outputs->setSpacing(24);
    right->addLayout(outputs);
    const TInstance outputInstances[] = {{QStringLiteral("Main"), QStringLiteral("1"), 0, qRgb(255, 0, 0)},
                                         {QStringLiteral("Prelist"), QStringLiteral("2"), 1, qRgb(0, 255, 0)}};
    for (const TInstance &output : outputInstances) {
        auto *column = new QGridLayout;
        outputs->addLayout(column);
        auto *caption = new QLabel(this);
        caption->setObjectName(builder.named("Label_Audio_%1", output));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        fControls.insert(caption->objectName(), caption);
        column->addWidget(caption, 0, 0, 1, 2);
        for (const TAudioControl &c : OutputTable) {
            const auto [control, field] = builder.make(c, output, this);
            int line = c.column;
            if (c.kind == akDelay) {
                auto *label = new QLabel(QString::fromUtf8(c.caption), this);
                label->setObjectName(builder.named("Label_AUDIO_DELAY_Output%2", output));
                fControls.insert(label->objectName(), label);
                column->addWidget(label, line++, 0);
            }
            if (field) {
                column->addWidget(control, line, 0);
                column->addWidget(field, line, 1, Qt::AlignVCenter);
            } else {
                column->addWidget(control, line, 0, 1, 2, Qt::AlignLeft);
            }
        }
    }
    // Finds both captions by name, so it can run only after the loop above has made them.
    SetOutputLabels(tr("Main (1)"), tr("Prelist (2)"));
    for (const TAudioControl &c : ModeTable) {
        auto *line = new QVBoxLayout;
        line->setAlignment(Qt::AlignTop);
        auto *caption = new QLabel(QString::fromUtf8(c.caption), this);
        caption->setObjectName(QStringLiteral("Label_AUDIO_INPUT_MODE"));
        line->addWidget(caption);
        line->addWidget(builder.make(c, {}, this).first);
        right->addSpacing(24);
        right->addLayout(line);
    }
    right->addStretch(1);

    for (int s = 0; s < SdiShownCount; ++s) {
        // The name counts the SDI lists from 1, while the index is the input's own: the first list
        // is "1" but reads element SdiFirstInput.
        const TInstance sdi{QString::number(s + 1), {}, SdiFirstInput + s};
        // Both lines of the table return the same control, so the second assignment stores the
        // same pointer again. Made after the other controls, the lists lie above them in Qt's
        // stacking order and can open over the page.
        for (const TAudioControl &c : SdiTable)
            fSdiChannels[std::size_t(s)] = static_cast<TDoubleItems *>(builder.make(c, sdi, this).first);
    }

    fBindings.addRule({Var::AUDIO_AUTO_DELAY}, [this] { OrviaVariables1AUDIO_AUTO_DELAYChange(); });
    fBindings.addRule({Var::AUDIO_DESEMBEND_LOCKED}, [this] { OrviaVariables1AUDIO_DESEMBEND_LOCKEDChange(); });
    // Called once directly to set the starting state without waiting for either variable to
    // change.
    OrviaVariables1AUDIO_AUTO_DELAYChange();
    OrviaVariables1AUDIO_DESEMBEND_LOCKEDChange();
    // Comes last, when the controls, bindings and rules are all in place.
    session.registerPage(this, this);
}

void TPage_Audio::SetOutputLabels(const QString &main, const QString &prelist)
{
    static_cast<QLabel *>(named(QStringLiteral("Label_Audio_Main")))->setText(main);
    static_cast<QLabel *>(named(QStringLiteral("Label_Audio_Prelist")))->setText(prelist);
}

void TPage_Audio::OrviaVariables1AUDIO_AUTO_DELAYChange()
{
    // The device chooses the delays itself while the automatic delay is on.
    const bool manual = fDriver.GetVar(Var::AUDIO_AUTO_DELAY) == 0;
    // One switch governs both outputs, so the label, bar and field of each are set together, six
    // widgets in all.
    for (int o = 1; o <= 2; ++o)
        for (const char *prefix : {"Label_", "ScrollBar_", "EditUpDown_"})
            named(QLatin1String(prefix) + QStringLiteral("AUDIO_DELAY_Output%1").arg(o))->setEnabled(manual);
}

void TPage_Audio::OrviaVariables1AUDIO_DESEMBEND_LOCKEDChange()
{
    for (int s = 0; s < SdiShownCount; ++s) {
        // The first test keeps a negative fDev out of SdiShown. When the input does not exist,
        // both lights are hidden, whatever the lock variable holds.
        const bool exists = fDev >= 0 && SdiShown(s, fDev, Capability);
        const bool locked = fDriver.GetVarDim1(SdiFirstInput + s, Var::AUDIO_DESEMBEND_LOCKED) != 0;
        const QString base = QStringLiteral("Image_AUDIO_DESEMBEND_LOCKED_SDI%1_").arg(s + 1);
        named(base + QLatin1String("True"))->setVisible(exists && locked);
        named(base + QLatin1String("False"))->setVisible(exists && !locked);
    }
}

// Fits the page to a device model by showing or hiding controls that already exist; nothing is
// created or removed. An unknown model leaves the page and fDev as they were.
void TPage_Audio::GestionAffichageFctDEV(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    fDev = dev;
    // A hidden row takes no room in the grid: the rows below it move up by one row.
    for (int input = 0; input < InputRowCount; ++input) {
        // The label and the four controls of a row are switched together, so none is left alone on
        // its line. The loop ends before Aux, whose row is not touched here.
        const bool shown = InputRowShown(input, dev, Capability);
        const QString n = QString::number(input + 1);
        for (const char *prefix : {"Label_Audio_Input_", "AudioLevel_Audio_Level_Input_",
                                   "EditUpDown_Audio_Level_Input_", "AudioBalance_Audio_Balance_Input_",
                                   "EditUpDown_Audio_Balance_Input_"})
            named(QLatin1String(prefix) + n)->setVisible(shown);
    }
    for (int s = 0; s < SdiShownCount; ++s)
        fSdiChannels[std::size_t(s)]->setVisible(SdiShown(s, dev, Capability));
    // The lights depend on fDev as well as on the lock variable, so a new model has to bring them
    // up to date even if no lock changed.
    OrviaVariables1AUDIO_DESEMBEND_LOCKEDChange();

    // The second output has no container to hide, so its widgets are recognised by the end of
    // their names. A control added for it must end in "_Prelist" or "_Output2", or it would stay
    // visible.
    const bool second = SecondAudioOutputShown(dev, Capability);
    for (QWidget *w : fControls)
        if (w->objectName().endsWith(QLatin1String("_Prelist")) || w->objectName().endsWith(QLatin1String("_Output2")))
            w->setVisible(second);
}

void TPage_Audio::RefreshAll()
{
    fBindings.refresh();
}

void TPage_Audio::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt lets the layout handle the resize before the widget gets it, so the cells measured here
    // are already the new ones.
    placeDoubleItems();
}

bool TPage_Audio::event(QEvent *event)
{
    // The base class goes first, and its answer is returned unchanged: placing the lists does not
    // count as handling the event.
    const bool done = QWidget::event(event);
    // Rows shown or hidden move the SDI rows without resizing the page.
    if (event->type() == QEvent::LayoutRequest)
        placeDoubleItems();
    return done;
}

// Moves each closed list to its row. The lists are children of the page and the grid's cells are
// given in the page's coordinates, so no conversion is needed. Hidden lists are placed too and are
// already in position when a model shows them.
void TPage_Audio::placeDoubleItems()
{
    // Each list right of its own row's lock light, its foot on the row's foot: an opened
    // list grows up into the free room beside the rows, never over a row's controls. An
    // open list keeps where it opened.
    const int lockColumn = 5;
    int right = 0;
    // Takes the furthest right edge over all rows, so the lists line up with each other. An empty
    // QRect has its right edge at -1 and cannot win against the starting 0.
    for (int row = 0; row < fInputs->rowCount(); ++row)
        right = std::max(right, fInputs->cellRect(row, lockColumn).right());
    for (int s = 0; s < SdiShownCount; ++s) {
        TDoubleItems *items = fSdiChannels[std::size_t(s)];
        if (!items->VisibledOnlyChecked())
            continue;
        const QRect row = fInputs->cellRect(SdiFirstInput + s, lockColumn);
        // Before the grid has been laid out there may be no usable cell; the list then waits for
        // the next resize or layout request.
        if (!row.isValid())
            continue;
        // QRect::bottom() is the last pixel row inside the cell, hence the + 1. With a cell from
        // 200 to 223 and a list 60 high, the list starts at 164 and its last row is also 223.
        items->move(right + 8, row.bottom() + 1 - items->height());
    }
}
