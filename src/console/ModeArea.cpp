/*
 * Builds the mode page and keeps its buttons in step with the device. A click sends a variable
 * through the operator changes, and the buttons are then set from the mirror, so they show what
 * the device holds and not what was pressed. Reports of SET_QUAD_LAYOUT reach the same update by
 * subscription. ApplyMode and GestionAffichageFctDEV bring the page to a given mode and to the
 * reported model, while IdleEvent slides the column of mode buttons sideways step by step under
 * its own timer.
 */
#include "ModeArea.h"

#include "CustomMessageDialog.h"
#include "DeviceModel.h"
#include "LiveSwitching.h"
#include "Page_SoftEdge.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
const char *const ModeButtonNames[4] = {"SpeedButton_Mixer", "SpeedButton_Matrix", "SpeedButton_Tessaview",
                                        "SpeedButton_Embedded_seb"};
const char *const ModeButtonCaptions[4] = {"Mixer", "Matrix", "Tessaview", "Embedded Softedge"};
constexpr int ModeButtonHeight = 180;
} // namespace

ModeArea::ModeArea(DeviceSession &session, QWidget *page, QWidget *body, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fIdle(new QTimer(this))
{
    // The group's ids are the SWITCHER_MODE values themselves, so a click hands the handler the
    // very number to send, and the name and caption tables must keep that order.
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    for (int mode = 0; mode < 4; ++mode) {
        auto *b = new QToolButton(page);
        b->setObjectName(QLatin1String(ModeButtonNames[mode]));
        b->setText(QLatin1String(ModeButtonCaptions[mode]));
        b->setCheckable(true);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        b->setFont(f);
        b->setGeometry(ModeButtonDesignLeft, ModeButtonTops[std::size_t(mode)], ModeButtonWidth, ModeButtonHeight);
        modes->addButton(b, mode);
        ModeButtons[std::size_t(mode)] = b;
    }
    // Tessaview and Embedded Softedge share the third place; no model offers both.
    connect(modes, &QButtonGroup::idClicked, this, &ModeArea::SpeedButton_ModeClick);
    SpeedButton_Sync_Matrix = new QToolButton(page);
    SpeedButton_Sync_Matrix->setObjectName(QStringLiteral("SpeedButton_Sync_Matrix"));
    SpeedButton_Sync_Matrix->setText(QStringLiteral("Sync. Matrix"));
    SpeedButton_Sync_Matrix->setGeometry(ModeButtonDesignLeft, 416, ModeButtonWidth, ModeButtonHeight);
    SpeedButton_Sync_Matrix->hide();

    GroupBox_Tessaview = new QGroupBox(QStringLiteral("Tessaview"), page);
    GroupBox_Tessaview->setObjectName(QStringLiteral("GroupBox_Tessaview"));
    GroupBox_Tessaview->setGeometry(408, 32, 420, 330);
    auto *grid = new QGridLayout(GroupBox_Tessaview);
    auto *layouts = new QButtonGroup(this);
    layouts->setExclusive(false); // all may be up
    for (int tag = 1; tag <= 12; ++tag) {
        auto *b = new QToolButton(GroupBox_Tessaview);
        b->setObjectName(QStringLiteral("SpeedButton_SET_QUAD_LAYOUT_%1").arg(tag));
        b->setText(QString::number(tag));
        b->setToolTip(QStringLiteral("Layout %1").arg(tag));
        b->setCheckable(true);
        b->setMinimumSize(90, 60);
        b->setProperty("Tag", tag);
        layouts->addButton(b, tag);
        // Four to a row: tag 6 lands in row 1, column 1, counted from 0.
        grid->addWidget(b, (tag - 1) / 4, (tag - 1) % 4);
        SpeedButton_SET_QUAD_LAYOUT[std::size_t(tag - 1)] = b;
    }
    connect(layouts, &QButtonGroup::idClicked, this, &ModeArea::SpeedButton_SET_QUAD_LAYOUT_Click);
    GroupBox_Tessaview->hide();
    SoftEdge = new TPage_SoftEdge(session, page, this);

    // A child of the body and not of the page, so it stays out of the page height measured below.
    BitBtn_Reset = new QPushButton(QStringLiteral("PIP\nReset"), body);
    BitBtn_Reset->setObjectName(QStringLiteral("BitBtn_Reset"));
    BitBtn_Reset->setGeometry(2, 568, 62, 40);
    connect(BitBtn_Reset, &QPushButton::clicked, this, &ModeArea::BitBtn_ResetClick);

    // The glide runs about once a frame until it arrives; an idle hook would keep a core busy.
    fIdle->setInterval(16);
    connect(fIdle, &QTimer::timeout, this, &ModeArea::IdleEvent);

    fSession.variables().subscribe(Var::SET_QUAD_LAYOUT, this, &ModeArea::OrviaVariables1SET_QUAD_LAYOUTChange);

    // The page asks for the height its controls reach, shown or not (each mode shows
    // others), and no more: a page that fits shows no scroll bar.
    int bottom = 0;
    // Must come after everything placed directly on the page has been created. A rectangle's
    // bottom() is its last pixel row, hence the + 1: the Sync. Matrix button at 416 with a height
    // of 180 reaches 596.
    for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        bottom = qMax(bottom, w->geometry().bottom() + 1);
    page->setMinimumHeight(bottom + PageBottomMargin);
}

void ModeArea::SpeedButton_ModeClick(int mode)
{
    {
        // The gesture lives in its own block, so it has ended before the mode is read back. The
        // range test keeps the caption table from being read outside its four entries.
        const OperatorChanges::Gesture gesture(fSession.changes(), mode >= 0 && mode < 4 ? QLatin1String(ModeButtonCaptions[mode]) : QStringLiteral("Mode"));
        fSession.changes().send(Var::SWITCHER_MODE, quint16(mode));
    }
    // The pressed button follows the device's answer, not the click.
    ApplyMode(fDriver.GetVar(Var::SWITCHER_MODE));
}

void ModeArea::SpeedButton_SET_QUAD_LAYOUT_Click(int tag)
{
    {
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Layout %1").arg(tag));
        fSession.changes().send(Var::SET_QUAD_LAYOUT, quint16(tag));
    }
    // The click has already toggled the button, and this group lets a pressed one come up. Reading
    // the mirror again puts the marking back to the layout held there.
    OrviaVariables1SET_QUAD_LAYOUTChange();
}

void ModeArea::OrviaVariables1SET_QUAD_LAYOUTChange()
{
    const int layout = fDriver.GetVar(Var::SET_QUAD_LAYOUT);
    // 13 is the reset, which leaves the first layout.
    const int pressed = layout == 13 ? 1 : layout;
    // 0 means no layout and releases all twelve buttons; any other value outside the range leaves
    // the marking as it was.
    if (pressed < 1 || pressed > 12) {
        if (layout == 0)
            for (QToolButton *b : SpeedButton_SET_QUAD_LAYOUT)
                b->setChecked(false);
        return;
    }
    for (int tag = 1; tag <= 12; ++tag)
        SpeedButton_SET_QUAD_LAYOUT[std::size_t(tag - 1)]->setChecked(tag == pressed);
}

void ModeArea::BitBtn_ResetClick()
{
    if (CustomMessageDialog(QStringLiteral("Reset will affect all outputs. Continue?"), mtConfirmation, mbYes | mbNo,
                            BitBtn_Reset->window(), mbNo)
        == mrYes) {
        // Opened only after a Yes, so a declined question leaves no gesture behind.
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Reset layout"));
        fSession.changes().send(Var::SET_QUAD_LAYOUT, 13);
    }
}

void ModeArea::ApplyMode(int mode)
{
    // An unknown mode keeps the last button pressed. setChecked does not raise idClicked, so
    // applying a reported mode never sends it back to the device. In an exclusive group the
    // pressed button ignores setChecked(false) and comes up once another is checked, so the order
    // of the loop does not matter.
    if (mode >= 0 && mode < 4)
        for (int m = 0; m < 4; ++m)
            ModeButtons[std::size_t(m)]->setChecked(m == mode);
    // Outside the range test on purpose: an unknown mode hides the layouts even though the mode
    // buttons stay as they were.
    GroupBox_Tessaview->setVisible(mode == 2);
}

void ModeArea::IdleEvent()
{
    // The same method starts the glide and serves its ticks: a call from outside starts the timer
    // and already takes the first step, and later calls come from the timeout.
    if (!fIdle->isActive())
        fIdle->start();
    // The first button's x stands for the whole column; no next position means it has arrived, and
    // the timer stops until the next call.
    const std::optional<int> next = LiveSwitching::ModeButtonStep(fDriver.GetVar(Var::SWITCHER_MODE), ModeButtons[0]->x());
    if (!next) {
        fIdle->stop();
        return;
    }
    // Worked out before the loop, which moves the first button and so changes the x it is taken
    // from. Moving all five by the same distance keeps them aligned.
    const int step = *next - ModeButtons[0]->x();
    for (QToolButton *b : {ModeButtons[0], ModeButtons[1], ModeButtons[3], SpeedButton_Sync_Matrix, ModeButtons[2]})
        b->move(b->x() + step, b->y());
}

void ModeArea::setDevicePresent(bool present)
{
    BitBtn_Reset->setEnabled(present);
}

void ModeArea::GestionAffichageFctDEV()
{
    const int dev = fDriver.GetVar(Var::DEV);
    // Without a known model the buttons keep the visibility they had.
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    for (int mode = 0; mode < 4; ++mode)
        ModeButtons[std::size_t(mode)]->setVisible(LiveSwitching::ModeOffered(mode, dev));
    ModeButtons[3]->setEnabled(true);
    // Only visibility is decided here; whether the button can be pressed is up to
    // setDevicePresent, and neither undoes the other.
    BitBtn_Reset->setVisible(dev != 84);
}
