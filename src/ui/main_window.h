#pragma once
// The frame window with the main window's menu bar and start page. Every
// function of the program is a menu command here.
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_states.h"
#include "app/job_session.h"
#include "app/startup.h"
#include "reports/help_documents.h"
#include "ui/frm_document.h"
#include "ui/qt_host.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;

namespace wayglow {

struct AppState;

// Where the start page puts its picture and its text, in twips, for a page of
// `width` by `height`: the picture 350 from the right and 1500 from the bottom
// edge, the text 1900 from the top, 1500 high, centred across the page. A page
// too short for both puts the picture closer to the bottom edge and draws it
// smaller, never over the text.
struct StartPageLayout {
  QRect Picture;
  QRect Label;
  QRect Processing;  // the processing frame, left of the picture, below the text
};
StartPageLayout LayoutStartPage(int width, int height);

// The start page (FrmQuillon): a rule along the top, the picture, the text and
// the processing frame shown while a tool reports its progress here.
class StartPage : public QWidget, public ProgressView {
  Q_OBJECT
 public:
  StartPage(const AppState& state, QWidget* parent);

  QLabel* Picture1() const { return picture1_; }
  QLabel* Label17() const { return label17_; }
  QGroupBox* Frame2() const { return frame2_; }
  QLabel* Label7() const { return label7_; }
  QLabel* Label13() const { return label13_; }

  void ProgressBegin(const std::string& caption) override;
  void ProgressLabels(const std::string& label1, const std::string& label2) override;
  void ProgressValue(int percent) override;
  void ProgressEnd() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFrame* line2_ = nullptr;
  QLabel* picture1_ = nullptr;
  QLabel* label17_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* label13_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(AppState& state, QtHost& host);
  ~MainWindow() override;

  // Places the frame at start-up: 9700 by 8500 twips, centred in the work
  // area, or at the position remembered at the last shut-down.
  void PlaceAtStartup();

  // The menu entry of a command, and the five top menus (File, View,
  // Spacing Table, Tools, Help).
  QAction* ActionOf(Command command) const { return actions_[static_cast<size_t>(command)]; }
  // View > Luminaire Pictures...: enabled with the I-table listings.
  QAction* PicturesAction() const { return picturesAction_; }
  QAction* ExplorerAction() const { return explorerAction_; }
  const std::array<QMenu*, 5>& TopMenus() const { return topMenus_; }
  void SetTopMenusEnabled(bool enabled);
  bool TopMenusEnabled() const;

  // The command states: what the menus show now, and the change a situation
  // of the run brings (the multi file mode dialogs report theirs here).
  CommandStates States() const;
  void ApplyCommandSituation(CommandSituation situation);
  // The I-table selection reports its outcome: the command states follow,
  // and a cancel leaves multi file mode.
  void ItableSelectionFinished(bool accepted);

  // An I-table named at start-up or handed over by a second start: Open
  // I-Table with that file chosen and the luminaire description next, or the
  // message that says why the file cannot be opened.
  void OpenGivenItable(const std::string& path);
  // A second start hands over an I-table: taken (opened once the answer is
  // sent, the window brought to the front) unless a dialog or a command is
  // in progress or multi file mode is on.
  HandOverReply TakeGivenItable(const std::string& path);

  // Shut-down once, however the program ends (not after the options' Quit).
  void RunShutdown();

  // The design job of the session: at start-up, the recovery copy a killed
  // session left is offered; after every command the title shows whether the
  // job has unsaved changes and the recovery copy follows.
  JobSession& Job() const { return *job_; }
  void OfferJobRecovery();
  void AfterCommand();

  StartPage* Page() const { return page_; }
  FrmDocument* DocumentWindow() const { return document_; }
  QtHost& HostRef() const { return host_; }

  // Disables the five top menus for as long as it lives (a command with
  // modal dialogs or a long calculation runs); nests.
  class TopMenusDisabled {
   public:
    explicit TopMenusDisabled(MainWindow& window);
    ~TopMenusDisabled();
    TopMenusDisabled(const TopMenusDisabled&) = delete;
    TopMenusDisabled& operator=(const TopMenusDisabled&) = delete;

   private:
    MainWindow& window_;
  };

  // The menu commands.
 public slots:
  void OnOpenItable();
  void OnMultiFileMode();
  void OnConvertPhotometricFile();
  void OnListingWithAngles();
  void OnListingAsInFile();
  void OnLastSpacingTable();
  void OnLtpTable();
  void OnLuminairePictures();
  void OnDesignExplorer();
  void OnBatchResults();
  void OnOperatingProfile();
  void OnLocalRoads();
  void OnPathways();
  void OnUpwardWasteLight();
  void OnIntensityReport();
  void OnEnvironmentalVertical();
  void OnOptions();
  void OnHelpContents();
  void OnUserGuide();
  void OnUpdateHistory();
  void OnTerminology();
  void OnAbout();
  void OnNewJob();
  void OnOpenJob();
  void OnSaveJob();
  void OnSaveJobAs();
  void OnJobNote();
  void OnJobDetails();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The dialogs of the work itself plug in here.
  // Runs the I-table selection of the current mode (FrmGetFile, then the
  // luminaire description) and returns true when an I-table was accepted.
  bool RunItableSelection(const std::optional<std::string>& given = std::nullopt);
  // "&Open I-Table..." as a whole: the selection with the menus disabled, and
  // the command states after it.
  void OpenItable(const std::optional<std::string>& given);
  // Runs the calculation set-up (FrmLocalRoad) for state.CalcMode.
  void RunCalculationSetup();
  // Enters multi file mode (FrmMultiFiles, then the luminaire description),
  // or leaves it when it is on.
  void RunMultiFileMode();
  // The upward waste light ratio: the range of angles (FrmUwlrRange), then
  // the report.
  void RunUpwardWasteLight();
  // The environmental vertical illuminance report, its progress shown in the
  // start page's processing frame.
  void RunEnvironmentalVertical();

  void BuildMenus();
  void BuildJobMenu();
  void RebuildRecentJobs();
  void OpenJobFile(const std::string& path);
  // Save Job As...: the file chosen and saved; false when cancelled or refused.
  bool SaveJobAs();
  // The Save Job As... dialog's file, "" when cancelled.
  std::string AskJobPath();
  void UpdateTitle();
  void ShowDocument(Document document);
  bool LastSpacingTableExists() const;
  void SetStates(const CommandStates& states);

  AppState& state_;
  QtHost& host_;
  StartPage* page_ = nullptr;
  QPointer<FrmDocument> document_;
  std::array<QAction*, kCommandCount> actions_{};
  QAction* picturesAction_ = nullptr;
  QAction* explorerAction_ = nullptr;
  QAction* batchResultsAction_ = nullptr;
  QAction* profileAction_ = nullptr;
  std::array<QMenu*, 5> topMenus_{};
  int busy_ = 0;  // depth of TopMenusDisabled
  QAction* convertAction_ = nullptr;  // File > Convert Photometric File...
  bool shutDown_ = false;
  bool givenPending_ = false;  // a handed-over I-table waits to be opened
  std::unique_ptr<JobSession> job_;
  QMenu* recentJobs_ = nullptr;  // File > Recent Jobs
};

}  // namespace wayglow
