#pragma once

#include "ConfigTotal.h"
#include "DeviceSession.h"
#include "OfflineShow.h"

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QWidget;
class StatusArea;

// The console's offline mode, as the main window shows it: the File menu's show items,
// the choice of a show, its saving, the question before unsaved changes are lost, and
// what tells the operator the console works on a show and not on the device (the
// connection panel and the window title). The show itself is an OfflineShow.
class OfflineArea : public QObject
{
    Q_OBJECT
public:
    // menu: the File menu, the items going in above `before`; window: the dialogs' parent
    // and the window whose title says "Offline".
    OfflineArea(DeviceSession &session, StatusArea &status, QMenu *menu, QAction *before, QWidget *window,
                QObject *parent = nullptr);

    static constexpr char TitleSuffix[] = " - Offline";
    // Appended to the panel and to the title's ending while the show has unsaved changes,
    // as desktop editors mark a modified document.
    static constexpr char ChangedMark[] = " *";

    QAction *WorkOffline1 = nullptr;
    QAction *SaveShow1 = nullptr;
    QAction *SaveShowAs1 = nullptr;
    QAction *CompareWithDevice1 = nullptr;
    QAction *SendShowToDevice1 = nullptr;
    QAction *GoOnline1 = nullptr;

    OfflineShow &show() { return fShow; }
    bool offline() const { return fShow.isOpen(); }

    // Leaves the saved link alone and drives the show's device: `file` empty for a new
    // show of `model`. Asks first about unsaved changes of a show already open. False
    // (the reason told) when the show could not be opened; the console is then where it was.
    bool workOffline(const QString &file, int model);
    // Closes the show (asking first about unsaved changes) and reconnects to the saved
    // link. False when the operator chose to stay.
    bool goOnline();
    // The same, onto another link than the saved one: the operator applied it on the
    // Connection page. True when not offline.
    bool leaveForLink(const ConnectionSettings &settings);
    // The console's link moved to a show's device or back: the Connection page shows it.
    std::function<void()> LinkChanged;
    bool saveShow();
    bool saveShowAs();
    // The window is closing: asks about unsaved changes, then closes the show and puts the
    // saved link back on the driver, closed, for the settings file. False: stay open.
    // ask false: nobody may be there to answer (a signal); unsaved changes are lost.
    bool closeRequested(bool ask = true);

    // The comparison and the sending, given by whoever does them; until one is given, their
    // items are disabled. show: the elements a load of the show would set; model: its code.
    using CompareHook = std::function<void(std::vector<ConfigTotal::TLoadElement> show, int model, bool send)>;
    void SetCompareHook(CompareHook hook);
    // The offline device's elements as a load would set them, and its model; false (with
    // the reason) when not offline or not loaded yet.
    bool currentShow(std::vector<ConfigTotal::TLoadElement> &elements, int &model, QString *error = nullptr);
    // The link the console goes back to: where a compare or a send goes.
    ConnectionSettings savedLink() const { return fShow.savedLink().settings; }

    // Dialogs, answered by tests instead of a person.
    struct ShowChoice
    {
        QString file; // empty: a new show
        int model = OfflineShow::DefaultModel;
    };
    using ShowChooser = std::function<std::optional<ShowChoice>()>;
    void SetShowChooser(ShowChooser chooser) { fShowChooser = std::move(chooser); }
    using SaveChooser = std::function<QString()>;
    void SetSaveChooser(SaveChooser chooser) { fSaveChooser = std::move(chooser); }
    using SaveQuestion = std::function<QMessageBox::StandardButton(const QString &text)>;
    void SetSaveQuestion(SaveQuestion question) { fSaveQuestion = std::move(question); }
    // "Save changes to show.orvia?": Save, Discard, Cancel; Save the default, Escape Cancel.
    // Titled with the name of the show's model.
    static QMessageBox *makeSaveQuestion(const QString &showName, int model, QWidget *parent);
    // File > "Work offline…"'s dialog. Its OK stays disabled, with the reason beside it,
    // until the choice can be opened: a show file that exists, or a new show.
    static QDialog *makeShowDialog(QWidget *parent);

    // File > "Work offline…": the choice of a show, then the show.
    void WorkOffline1Click();

private:
    // Asks about unsaved changes; true when the show may be closed.
    bool showMayClose();
    // Closes the show and reconnects to `saved`.
    void leaveShow(const OfflineShow::SavedLink &saved);
    void refresh();
    void followTitle();
    // The panel and the title say which show is open and whether it has unsaved changes.
    void showMarks();
    std::optional<ShowChoice> chooseShow();
    QString chooseSaveFile();
    void warn(const QString &text);

    DeviceSession &fSession;
    StatusArea &fStatus;
    QWidget *fWindow;
    OfflineShow fShow;
    CompareHook fCompare;
    ShowChooser fShowChooser;
    SaveChooser fSaveChooser;
    SaveQuestion fSaveQuestion;
    // The show's device has been loaded since the show was opened.
    bool fLoaded = false;
};
