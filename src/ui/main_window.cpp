/*
 * Builds the program's main window: a start page laid out in twips with the product picture, the
 * standard's text and a progress frame the host drives, under a menu bar built from tables. Each
 * menu action runs an On... slot, most inside a TopMenusDisabled guard that counts nesting in
 * busy_ and disables the top menus meanwhile. After a command, the queued AfterCommand refreshes
 * the design job and title. Command enable states are read into CommandStates and replaced by what
 * CommandStatesAfter gives for a situation. RunShutdown runs once, from closing or from the
 * application quitting.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "app/startup.h"
#include "app/design_job.h"
#include "base/file_util.h"
#include "base/text_codec.h"
#include "design/ltp_table.h"
#include "photometry/itable_listing.h"
#include "photometry/itable_selection.h"
#include "tools/intensity_report.h"
#include "ui/frm_about.h"
#include "ui/frm_convert.h"
#include "ui/frm_document.h"
#include "ui/frm_job_details.h"
#include "ui/frm_local_road.h"
#include "ui/frm_options.h"
#include "ui/frm_batch_results.h"
#include "ui/frm_design_explorer.h"
#include "ui/frm_operating_profile.h"
#include "ui/frm_pictures.h"
#include "ui/itable_commands.h"
#include "ui/save_dialog_folder.h"
#include "ui/tool_commands.h"
#include "ui/twips.h"

namespace wayglow {

namespace {

QColor ColourOf(const Rgb& c) { return QColor(c.Red, c.Green, c.Blue); }

QRect ToPixels(const QRect& twips) {
  return QRect(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
               TwipsToPixels(twips.height()));
}

// Picture size, its margins from the right and bottom edges, and the text box's top and height,
// all in twips.
constexpr int kPictureWidth = 2655, kPictureHeight = 3450;  // twips
constexpr int kPictureRight = 350, kPictureBottom = 1500;
constexpr int kLabelTop = 1900, kLabelHeight = 1500;
// On a short page the picture keeps at least this gap below the text and
// this margin to the bottom edge, and is drawn smaller to fit between them.
constexpr int kPictureGap = 150, kPictureMinBottom = 150;

}  // namespace

StartPageLayout LayoutStartPage(int width, int height) {
  StartPageLayout l;
  // Example, a 9000 by 7000 twip page: below is 7000 - 3550 = 3450, bottom clamps 0 up to 150, the
  // picture is 3300 high and 2655 * 3300 / 3450 = 2539 wide (integer division), at (6111, 3550).
  // At 10000 high bottom reaches 1500 and the picture keeps 3450; with below at 150 or less it
  // shrinks to nothing.
  const int below = height - (kLabelTop + kLabelHeight + kPictureGap);  // room under the text
  const int bottom = std::clamp(below - kPictureHeight, kPictureMinBottom, kPictureBottom);
  const int pictureHeight = std::clamp(below - bottom, 0, kPictureHeight);
  const int pictureWidth = kPictureWidth * pictureHeight / kPictureHeight;
  l.Picture = QRect(width - kPictureRight - pictureWidth, height - bottom - pictureHeight, pictureWidth, pictureHeight);
  // The text box keeps the picture's side margin on both sides.
  const int labelWidth = std::max(0, width - 2 * kPictureRight);
  // In the example the text box is 8300 wide at x 350; on a page narrower than 700 twips its width
  // is 0.
  l.Label = QRect((width - labelWidth) / 2, kLabelTop, labelWidth, kLabelHeight);
  const int processingTop = kLabelTop + kLabelHeight + 300;
  // From the left margin to the picture's margin, 5411 in the example, but never narrower than
  // 3000 twips.
  const int processingWidth = std::max(3000, l.Picture.left() - 2 * kPictureRight);
  l.Processing = QRect(kPictureRight, processingTop, processingWidth, 1300);
  return l;
}

// ---------------------------------------------------------------- start page

StartPage::StartPage(const AppState& state, QWidget* parent) : QWidget(parent) {
  setObjectName("FrmQuillon");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColourOf(state.FormBackColour));
  palette.setColor(QPalette::WindowText, ColourOf(state.FormForeColour));
  setPalette(palette);

  line2_ = new QFrame(this);
  line2_->setObjectName("Line2");
  line2_->setFrameShape(QFrame::HLine);
  line2_->setFrameShadow(QFrame::Sunken);

  picture1_ = new QLabel(this);
  picture1_->setObjectName("Picture1");
  picture1_->setScaledContents(true);
  const QPixmap picture(QString::fromStdString(state.ResourceFolder + "Quillon-gray.bmp"));
  // A missing or unreadable picture leaves the label empty.
  if (!picture.isNull()) picture1_->setPixmap(picture);

  label17_ = new QLabel(this);
  label17_->setObjectName("Label17");
  label17_->setText(QStringLiteral("\nThis version of the Wayglow software uses\n"
                                   "the Light Technical Parameters and calculation methods\n"
                                   "described in ") +
                    QString::fromStdString(state.StandardName + state.StandardNote));
  // Plain text, so the standard's name shows as written even with markup characters.
  label17_->setTextFormat(Qt::PlainText);
  label17_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label17_->setWordWrap(true);
  label17_->setFrameShape(QFrame::Box);
  label17_->setAutoFillBackground(true);
  QFont bold = label17_->font();
  bold.setBold(true);
  label17_->setFont(bold);

  frame2_ = new QGroupBox(tr("Processing..."), this);
  frame2_->setObjectName("Frame2");
  label7_ = new QLabel(frame2_);
  label7_->setObjectName("Label7");
  label13_ = new QLabel(frame2_);
  label13_->setObjectName("Label13");
  bar_ = new QProgressBar(frame2_);
  bar_->setRange(0, 100);
  bar_->hide();
  auto* frameLayout = new QVBoxLayout(frame2_);
  frameLayout->addWidget(label7_);
  frameLayout->addWidget(label13_);
  frameLayout->addWidget(bar_);
  frame2_->hide();
  label17_->raise();
}

void StartPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Computed in twips from the pixel size and converted back, so the layout follows the window at
  // any size; the separator is always 2 pixels along the top.
  const StartPageLayout l = LayoutStartPage(PixelsToTwips(width()), PixelsToTwips(height()));
  line2_->setGeometry(0, 0, width(), 2);
  picture1_->setGeometry(ToPixels(l.Picture));
  label17_->setGeometry(ToPixels(l.Label));
  frame2_->setGeometry(ToPixels(l.Processing));
}

void StartPage::ProgressBegin(const std::string& caption) {
  // An empty caption falls back to the default title; earlier labels are cleared, and the bar
  // stays hidden until a value arrives.
  frame2_->setTitle(caption.empty() ? tr("Processing...") : QString::fromStdString(caption));
  label7_->clear();
  label13_->clear();
  bar_->hide();
  frame2_->show();
  frame2_->raise();
}

void StartPage::ProgressLabels(const std::string& label1, const std::string& label2) {
  label7_->setText(QString::fromStdString(label1));
  label13_->setText(QString::fromStdString(label2));
}

void StartPage::ProgressValue(int percent) {
  // Clamped, e.g. 130 shows 100 and -5 shows 0; the first value is what makes the bar visible.
  bar_->setValue(std::clamp(percent, 0, 100));
  bar_->show();
}

void StartPage::ProgressEnd() {
  frame2_->hide();
  bar_->hide();
}

// ---------------------------------------------------------------- main window

MainWindow::TopMenusDisabled::TopMenusDisabled(MainWindow& window) : window_(window) {
  // busy_ counts nested guards: only the first disables the menus, only the last to end re-enables
  // them. A guard taken while another lives moves busy_ from 1 to 2 and back with no change to the
  // menus.
  if (window_.busy_++ == 0) window_.SetTopMenusEnabled(false);
}

MainWindow::TopMenusDisabled::~TopMenusDisabled() {
  if (--window_.busy_ == 0) window_.SetTopMenusEnabled(true);
}

MainWindow::MainWindow(AppState& state, QtHost& host) : state_(state), host_(host) {
  setObjectName("MDIForm1");
  setWindowTitle(QString::fromStdString(FrameCaption(state)));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColourOf(state.FormBackColour));
  setPalette(palette);

  // The job session comes first because BuildJobMenu fills the recent jobs from it; the menus come
  // before SetStates, which uses every slot of actions_.
  job_ = std::make_unique<JobSession>(state, host);
  page_ = new StartPage(state, this);
  setCentralWidget(page_);
  BuildMenus();
  BuildJobMenu();
  host_.SetMainWindow(this);
  host_.SetProgressView(page_);
  SetStates(CommandStatesAfter(CommandSituation::Startup, States(), LastSpacingTableExists()));
  // A session that ends without closing the window still cleans up.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::RunShutdown);
}

MainWindow::~MainWindow() {
  host_.SetProgressView(nullptr);
  host_.SetMainWindow(nullptr);
}

// Each captioned row becomes one action stored in actions_ at its Command's index; a row without a
// caption is a separator and its Command is ignored. Every Command up to kCommandCount needs a
// captioned row, since the later loops use every slot.
void MainWindow::BuildMenus() {
  struct Entry {
    Command Which;  // ignored for a separator
    const char* Caption;
    void (MainWindow::*Slot)();
  };
  struct TopMenu {
    const char* Name;
    const char* Caption;
    std::vector<Entry> Entries;  // a null caption is a separator
  };
  const TopMenu menus[] = {
      {"MnuFFile",
       "&File",
       {{Command::MnuOpen, "&Open I-Table...", &MainWindow::OnOpenItable},
        {Command::MnuMulti, "&Multi File Mode...", &MainWindow::OnMultiFileMode},
        {Command::MnuOpen, nullptr, nullptr},
        {Command::MnuExit, "E&xit", nullptr}}},
      {"MnuView",
       "&View",
       {{Command::MnuIAngle, "I-Table with &Angles", &MainWindow::OnListingWithAngles},
        {Command::MnuIfile, "I-Table as in &File", &MainWindow::OnListingAsInFile},
        {Command::MnuLast, "Last &Spacing Table", &MainWindow::OnLastSpacingTable},
        {Command::MnuLtps, "&Light Technical Parameter Table", &MainWindow::OnLtpTable}}},
      {"MnuSpace",
       "&Spacing Table",
       {{Command::MnuLocal, "&Local Roads...", &MainWindow::OnLocalRoads},
        {Command::MnuPathway, "&Pathways (including cycleways)...", &MainWindow::OnPathways}}},
      {"MnuTools",
       "&Tools",
       {{Command::MnuUpward, "&Upward Waste Light Ratio", &MainWindow::OnUpwardWasteLight},
        {Command::MnuClassi, "&Luminaire Intensity Report", &MainWindow::OnIntensityReport},
        {Command::MnuVertIll, "&Environmental Vertical Illuminance", &MainWindow::OnEnvironmentalVertical},
        {Command::MnuOptions, "&Options...", &MainWindow::OnOptions}}},
      {"MnuHelp",
       "&Help",
       {{Command::MnuIndex, "&Contents...", &MainWindow::OnHelpContents},
        {Command::MnuTutorial, "User &Guide", &MainWindow::OnUserGuide},
        {Command::MnuUpdate, "&Update History", &MainWindow::OnUpdateHistory},
        {Command::MnuTerm, "&Terminology", &MainWindow::OnTerminology},
        {Command::MnuAbout, nullptr, nullptr},
        {Command::MnuAbout, "&About", &MainWindow::OnAbout}}},
  };
  size_t m = 0;
  for (const TopMenu& top : menus) {
    QMenu* menu = menuBar()->addMenu(tr(top.Caption));
    menu->setObjectName(top.Name);
    menu->menuAction()->setObjectName(top.Name);
    topMenus_[m++] = menu;
    for (const Entry& e : top.Entries) {
      if (!e.Caption) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(tr(e.Caption));
      actions_[static_cast<size_t>(e.Which)] = action;
      // Exit goes through close(), so closeEvent's busy check, unsaved-job question and shut-down
      // apply to it.
      if (e.Which == Command::MnuExit) {
        connect(action, &QAction::triggered, this, &QWidget::close);
      } else {
        connect(action, &QAction::triggered, this, e.Slot);
      }
    }
  }
  ActionOf(Command::MnuMulti)->setCheckable(true);
  // File > Convert Photometric File..., after Multi File Mode: it needs nothing
  // loaded, so none of the program's command states switches it.
  convertAction_ = new QAction(tr("&Convert Photometric File..."), topMenus_[0]);
  convertAction_->setObjectName("MnuConvert");
  // The File menu now holds Open I-Table, Multi File Mode, a separator and Exit, so index 2 puts
  // Convert after Multi File Mode, above the separator.
  topMenus_[0]->insertAction(topMenus_[0]->actions().at(2), convertAction_);
  connect(convertAction_, &QAction::triggered, this, &MainWindow::OnConvertPhotometricFile);
  // The pictures need the one I-table in hand, as the I-table listings do.
  picturesAction_ = topMenus_[1]->addAction(tr("Luminaire &Pictures..."));
  picturesAction_->setObjectName("MnuPictures");
  connect(picturesAction_, &QAction::triggered, this, &MainWindow::OnLuminairePictures);
  QAction* listing = ActionOf(Command::MnuIAngle);
  // Copies the I-Angle listing's enabled state now and on each change, so the situations that
  // switch the listing switch this too.
  picturesAction_->setEnabled(listing->isEnabled());
  connect(listing, &QAction::changed, picturesAction_, [this, listing] { picturesAction_->setEnabled(listing->isEnabled()); });
  // The design explorer, like the pictures, needs the one I-table in hand.
  explorerAction_ = topMenus_[2]->addAction(tr("Design E&xplorer..."));
  explorerAction_->setObjectName("MnuExplorer");
  connect(explorerAction_, &QAction::triggered, this, &MainWindow::OnDesignExplorer);
  explorerAction_->setEnabled(listing->isEnabled());
  connect(listing, &QAction::changed, explorerAction_, [this, listing] { explorerAction_->setEnabled(listing->isEnabled()); });
  // The multi file results table, once a batch has run.
  batchResultsAction_ = topMenus_[1]->addAction(tr("Multi File &Results..."));
  batchResultsAction_->setObjectName("MnuBatchResults");
  connect(batchResultsAction_, &QAction::triggered, this, &MainWindow::OnBatchResults);
  // Re-evaluated each time the View menu opens, from whether a batch left results.
  connect(topMenus_[1], &QMenu::aboutToShow, this,
          [this] { batchResultsAction_->setEnabled(!state_.LastBatchResults.empty()); });
  batchResultsAction_->setEnabled(false);
  // The operating profile the energy figures rest on: a setting of the job,
  // open whatever is loaded.
  topMenus_[2]->addSeparator();
  profileAction_ = topMenus_[2]->addAction(tr("Operating Pro&file..."));
  profileAction_->setObjectName("MnuProfile");
  connect(profileAction_, &QAction::triggered, this, &MainWindow::OnOperatingProfile);
  // The accelerators are the menu's own: no key shortcuts beside them.
  for (QAction* action : actions_) action->setShortcutContext(Qt::WidgetShortcut);
  picturesAction_->setShortcutContext(Qt::WidgetShortcut);
  explorerAction_->setShortcutContext(Qt::WidgetShortcut);
  batchResultsAction_->setShortcutContext(Qt::WidgetShortcut);
  profileAction_->setShortcutContext(Qt::WidgetShortcut);
  static const char* const kNames[kCommandCount] = {
      "MnuOpen", "MnuMulti",   "MnuExit",   "MnuIAngle", "MnuIfile",    "MnuLast",   "MnuLtps",
      "MnuLocal", "MnuPathway", "MnuUpward", "MnuClassi", "MnuVertIll", "MnuOptions", "MnuIndex",
      "MnuTutorial", "MnuUpdate", "MnuTerm", "MnuAbout"};
  // kNames must follow the order of the Command values, since name i goes to the action at index
  // i.
  for (size_t i = 0; i < kCommandCount; ++i) actions_[i]->setObjectName(kNames[i]);
}

// File > New Job, Open Job..., Save Job, Save Job As..., Job Note... and the
// recent jobs, above the I-table commands. Every command of the menus is
// followed by AfterCommand, once it has returned.
void MainWindow::BuildJobMenu() {
  // first is Open I-Table; inserting each entry before it keeps the table's order, putting the job
  // commands, Recent Jobs and a separator above the I-table commands.
  QMenu* file = topMenus_[0];
  QAction* first = file->actions().at(0);
  struct JobEntry {
    const char* Name;
    const char* Caption;
    void (MainWindow::*Slot)();
  };
  for (const JobEntry& e : {JobEntry{"MnuNewJob", "&New Job", &MainWindow::OnNewJob},
                            JobEntry{"MnuOpenJob", "Open &Job...", &MainWindow::OnOpenJob},
                            JobEntry{"MnuSaveJob", "&Save Job", &MainWindow::OnSaveJob},
                            JobEntry{"MnuSaveJobAs", "Save Job &As...", &MainWindow::OnSaveJobAs},
                            JobEntry{"MnuJobNote", "Job No&te...", &MainWindow::OnJobNote},
                            JobEntry{"MnuJobDetails", "Job &Details...", &MainWindow::OnJobDetails}}) {
    auto* action = new QAction(tr(e.Caption), file);
    action->setObjectName(e.Name);
    action->setShortcutContext(Qt::WidgetShortcut);
    file->insertAction(first, action);
    connect(action, &QAction::triggered, this, e.Slot);
  }
  recentJobs_ = new QMenu(tr("&Recent Jobs"), file);
  recentJobs_->setObjectName("MnuRecentJobs");
  file->insertMenu(first, recentJobs_);
  file->insertSeparator(first);
  connect(recentJobs_, &QMenu::aboutToShow, this, &MainWindow::RebuildRecentJobs);
  RebuildRecentJobs();
  // Every action of every top menu, including the later-added Convert, pictures, explorer, results
  // and profile ones, queues AfterCommand for when control reaches an event loop. Submenu entries
  // are left out: the recent jobs call AfterCommand themselves.
  for (QMenu* menu : topMenus_) {
    for (QAction* action : menu->actions()) {
      if (!action->menu()) connect(action, &QAction::triggered, this, &MainWindow::AfterCommand, Qt::QueuedConnection);
    }
  }
}

void MainWindow::RebuildRecentJobs() {
  // Rebuilt each time the submenu opens, so it follows the session's list, numbered &1, &2 and so
  // on for accelerators.
  recentJobs_->clear();
  const std::vector<std::string> jobs = job_->RecentJobs();
  for (size_t i = 0; i < jobs.size(); ++i) {
    const QString path = QString::fromStdString(jobs[i]);
    QAction* action = recentJobs_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
    connect(action, &QAction::triggered, this, [this, path] {
      // Ignored while a guarded command runs.
      if (busy_ > 0) return;
      OpenJobFile(path.toStdString());
      AfterCommand();
    });
  }
  recentJobs_->setEnabled(!jobs.empty());
}

void MainWindow::UpdateTitle() {
  setWindowTitle(QString::fromStdString(job_->Title(FrameCaption(state_))));
  setWindowModified(job_->Modified());
}

void MainWindow::AfterCommand() {
  if (busy_ > 0) return;
  job_->Refresh();
  UpdateTitle();
}

void MainWindow::OfferJobRecovery() {
  job_->OfferRecovery();
  // A recovered job counts as an accepted I-table selection for the command states.
  if (job_->Active()) ApplyCommandSituation(CommandSituation::SelectionAccepted);
  UpdateTitle();
}

std::string MainWindow::AskJobPath() {
  QString suggested = QString::fromStdString(state_.JobFilePath);
  // With no saved job, the suggestion is the job's name, or "Untitled", plus the job extension.
  if (suggested.isEmpty()) {
    const std::string name = state_.JobName.empty() ? "Untitled" : state_.JobName;
    // Beside the user's last saved file (or in their documents), never in the
    // program's folder where the sample I-table lives.
    suggested = SaveDialogSuggestion(state_, QString::fromStdString(name + kJobFileExtension));
  }
  QString path = QFileDialog::getSaveFileName(this, tr("Save Job As"), suggested, tr("Design jobs (*.wayglow)"));
  RememberSaveDialogChoice(state_, path);
  if (path.isEmpty()) return "";
  // Adds the extension to a name typed without it; the result has native separators, and an empty
  // string means cancelled.
  if (!path.endsWith(QLatin1String(kJobFileExtension))) path += QLatin1String(kJobFileExtension);
  return QDir::toNativeSeparators(path).toStdString();
}

bool MainWindow::SaveJobAs() {
  const std::string path = AskJobPath();
  // False on a cancelled dialog, which never reaches SaveJob, or on a failed save.
  return !path.empty() && job_->SaveJob(path);
}

void MainWindow::OnNewJob() {
  const TopMenusDisabled disabled(*this);
  if (state_.MultiFileMode) {
    host_.ShowMessage(MsgIcon::Information, state_.ProductTitle, "Leave Multi File Mode before beginning a design job.");
    return;
  }
  // MayDropChanges may offer to save first, calling back for a path when the job has none; false
  // keeps the current job.
  if (!job_->MayDropChanges([this] { return AskJobPath(); })) return;
  job_->NewJob();
}

void MainWindow::OnOpenJob() {
  std::string path;
  {
    // The guard covers only the dialog and ends before OpenJobFile, which takes its own.
    const TopMenusDisabled disabled(*this);
    // Starts in the folder of the current job file, or of the I-table when no job file is set.
    const QString folder = QString::fromStdString(FolderOf(state_.JobFilePath.empty() ? state_.ItablePath : state_.JobFilePath));
    path = QDir::toNativeSeparators(
               QFileDialog::getOpenFileName(this, tr("Open Job"), folder, tr("Design jobs (*.wayglow);;All files (*)")))
               .toStdString();
  }
  if (!path.empty()) OpenJobFile(path);
}

void MainWindow::OpenJobFile(const std::string& path) {
  const TopMenusDisabled disabled(*this);
  if (state_.MultiFileMode) {
    host_.ShowMessage(MsgIcon::Information, state_.ProductTitle, "Leave Multi File Mode before opening a design job.");
    return;
  }
  if (!job_->MayDropChanges([this] { return AskJobPath(); })) return;
  // A job that opens enables commands as an accepted I-table selection would; a failed open leaves
  // the states as they were.
  if (job_->OpenJob(path)) ApplyCommandSituation(CommandSituation::SelectionAccepted);
}

void MainWindow::OnSaveJob() {
  const TopMenusDisabled disabled(*this);
  if (state_.JobFilePath.empty()) {
    // A job never saved goes through Save As; a cancelled dialog saves nothing.
    SaveJobAs();
  } else {
    job_->SaveJob(state_.JobFilePath);
  }
}

void MainWindow::OnSaveJobAs() {
  const TopMenusDisabled disabled(*this);
  SaveJobAs();
}

void MainWindow::OnJobNote() {
  const TopMenusDisabled disabled(*this);
  bool ok = false;
  const QString note = QInputDialog::getMultiLineText(this, tr("Job Note"), tr("Note on this design job:"),
                                                      QString::fromStdString(state_.JobNote), &ok);
  if (!ok) return;
  // A job holds a note of kMaxJobNoteChars characters at most.
  std::string text = note.toStdString();
  // A cancelled dialog returned earlier and left the note untouched; an overlong note is cut to
  // kMaxJobNoteChars as counted by CharCount, and the user is warned.
  if (CharCount(text) > kMaxJobNoteChars) {
    text = CharLeft(text, kMaxJobNoteChars);
    QMessageBox::warning(this, QString::fromStdString(state_.ProductTitle),
                         tr("A job's note holds at most %1 characters: the rest was cut off.").arg(kMaxJobNoteChars));
  }
  state_.JobNote = text;
}

void MainWindow::OnJobDetails() {
  const TopMenusDisabled disabled(*this);
  RunJobDetails(state_.Details, host_, state_.ProductTitle, this);
}

void MainWindow::SetTopMenusEnabled(bool enabled) {
  // Only the top-level titles switch; the actions inside keep their own states, so re-enabling
  // restores them unchanged.
  for (QMenu* menu : topMenus_) menu->menuAction()->setEnabled(enabled);
}

bool MainWindow::TopMenusEnabled() const {
  return std::all_of(topMenus_.begin(), topMenus_.end(),
                     [](QMenu* menu) { return menu->menuAction()->isEnabled(); });
}

CommandStates MainWindow::States() const {
  CommandStates states;
  // A snapshot of every command's enabled state and the Multi File Mode mark, the input
  // CommandStatesAfter works from.
  for (size_t i = 0; i < kCommandCount; ++i) states.Enabled[i] = actions_[i]->isEnabled();
  states.MultiChecked = ActionOf(Command::MnuMulti)->isChecked();
  return states;
}

void MainWindow::SetStates(const CommandStates& states) {
  for (size_t i = 0; i < kCommandCount; ++i) actions_[i]->setEnabled(states.Enabled[i]);
  ActionOf(Command::MnuMulti)->setChecked(states.MultiChecked);
}

void MainWindow::ApplyCommandSituation(CommandSituation situation) {
  // The next states come from the situation, the present states and whether the last spacing table
  // file exists on disk.
  SetStates(CommandStatesAfter(situation, States(), LastSpacingTableExists()));
}

void MainWindow::ItableSelectionFinished(bool accepted) {
  if (!accepted) state_.MultiFileMode = false;
  ApplyCommandSituation(accepted ? CommandSituation::SelectionAccepted : CommandSituation::SelectionCancelled);
}

bool MainWindow::LastSpacingTableExists() const { return FileExists(state_.Files.LastSpacingTableFile); }

void MainWindow::PlaceAtStartup() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1024 by 768 area at the origin is assumed.
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const FramePlacement place = PlaceFrame(state_, PixelsToTwips(work.x()), PixelsToTwips(work.y()),
                                          PixelsToTwips(work.width()), PixelsToTwips(work.height()));
  QRect frame(TwipsToPixels(place.Left), TwipsToPixels(place.Top), TwipsToPixels(place.Width),
              TwipsToPixels(place.Height));
  // A remembered position on a screen that is no longer there would leave the
  // window out of reach: centre it instead.
  bool reachable = false;
  // Reachable when some screen shows at least 100 pixels of the window's width and holds the point
  // 10 pixels below its top at its horizontal centre. Example: a remembered left of 3000 on one
  // 1920-wide screen overlaps nothing, so the window is centred in the primary work area.
  for (const QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().intersected(frame).width() >= 100 &&
        s->availableGeometry().contains(QPoint(frame.center().x(), frame.top() + 10)))
      reachable = true;
  if (!reachable) frame.moveCenter(work.center());
  resize(frame.size());
  move(frame.topLeft());
}

// ---------------------------------------------------------------- commands

bool MainWindow::RunItableSelection(const std::optional<std::string>& given) {
  // FrmGetFile and FrmLumDesc; the command is disabled in multi file mode.
  return SelectItable(state_, host_, this, given);
}

// The close is queued because the callers hold a TopMenusDisabled guard and closeEvent refuses
// while busy_ is above 0; when the queued close runs, that guard has ended.
void MainWindow::RunCalculationSetup() {
  // FrmLocalRoad runs here for state_.CalcMode (2 local roads, 3 pathways).
  if (RunFrmLocalRoad(state_, host_, page_) == SetupOutcome::ProgramMustEnd) {
    // An I-table the calculation cannot take: the program ends once this
    // command is over, through the usual close.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
}

void MainWindow::RunMultiFileMode() {
  // Enter (FrmMultiFiles, then FrmLumDesc in multi file mode) when
  // state_.MultiFileMode is off, Leave when it is on; each reports its
  // command situation through ApplyCommandSituation.
  SwitchMultiFileMode(state_, host_, *this);
}

void MainWindow::RunUpwardWasteLight() {
  // FrmUwlrRange, then UwlrReport with the busy notice, run here.
  const TopMenusDisabled disabled(*this);
  UpwardWasteLightCommand(state_, host_, this);
}

void MainWindow::RunEnvironmentalVertical() {
  // The environmental vertical illuminance report runs here; its progress
  // goes through the host to the start page's processing frame.
  EnvironmentalVerticalCommand(state_, host_, *page_);
}

void MainWindow::OnOpenItable() { OpenItable(std::nullopt); }

void MainWindow::OpenItable(const std::optional<std::string>& given) {
  // The guard covers only the selection; ItableSelectionFinished sets the command states with the
  // menus enabled again.
  bool accepted = false;
  {
    const TopMenusDisabled disabled(*this);
    accepted = RunItableSelection(given);
  }
  ItableSelectionFinished(accepted);
}

void MainWindow::OpenGivenItable(const std::string& path) {
  // An unusable file is reported and nothing opens; otherwise it goes to the selection as the
  // given file.
  if (const auto problem = GivenItableProblem(host_, path, state_.AppFolder)) {
    host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, *problem);
    return;
  }
  OpenItable(path);
}

HandOverReply MainWindow::TakeGivenItable(const std::string& path) {
  // A file taken a moment ago and not yet opened counts as work in progress.
  const bool busy = givenPending_ || QApplication::activeModalWidget() != nullptr || !TopMenusEnabled();
  const HandOverReply reply = HandOverAnswer(busy, state_.MultiFileMode);
  if (reply != HandOverReply::Accepted) return reply;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  givenPending_ = true;
  // Queued so the reply goes back at once, before the selection dialogs start their modal loop.
  QMetaObject::invokeMethod(
      this,
      [this, path] {
        givenPending_ = false;
        OpenGivenItable(path);
      },
      Qt::QueuedConnection);
  return reply;
}

void MainWindow::OnMultiFileMode() {
  // The action toggles its own mark on a click; the mode's outcome sets it.
  ActionOf(Command::MnuMulti)->setChecked(state_.MultiFileMode);
  RunMultiFileMode();
}

void MainWindow::OnConvertPhotometricFile() {
  std::optional<std::string> open;
  {
    const TopMenusDisabled disabled(*this);
    // The written I-table opens after this guard ends, under OpenItable's own.
    open = ConvertPhotometricFile(state_, host_, this);
  }
  // The I-table written goes on to the luminaire description, as if named at start-up.
  if (open) OpenGivenItable(*open);
}

void MainWindow::OnLuminairePictures() {
  const TopMenusDisabled disabled(*this);
  RunLuminairePictures(state_, host_, this);
}

void MainWindow::OnDesignExplorer() {
  RunDesignExplorer(state_, host_, this, state_.CalcMode == kCalcModePathways ? kCalcModePathways : kCalcModeLocalRoads);
}

void MainWindow::OnBatchResults() {
  if (!state_.LastBatchResults.empty()) RunBatchResults(state_, host_, this);
}

void MainWindow::OnOperatingProfile() { RunOperatingProfile(state_, host_, this); }

void MainWindow::OnListingWithAngles() { WriteItableListing(state_, host_, ListingMode::WithAngles); }

void MainWindow::OnListingAsInFile() { WriteItableListing(state_, host_, ListingMode::AsInFile); }

void MainWindow::OnLastSpacingTable() { ShowLastSpacingTable(state_, host_); }

void MainWindow::OnLtpTable() { MnuLtpsClick(state_, host_); }

void MainWindow::OnLocalRoads() {
  state_.CalcMode = 2;
  const TopMenusDisabled disabled(*this);
  RunCalculationSetup();
}

void MainWindow::OnPathways() {
  state_.CalcMode = 3;
  const TopMenusDisabled disabled(*this);
  RunCalculationSetup();
}

void MainWindow::OnUpwardWasteLight() { RunUpwardWasteLight(); }

void MainWindow::OnIntensityReport() { LuminaireIntensityReport(state_, host_); }

void MainWindow::OnEnvironmentalVertical() {
  const TopMenusDisabled disabled(*this);
  RunEnvironmentalVertical();
}

void MainWindow::OnOptions() {
  if (RunOptions(state_, host_, this) == OptionsOutcome::Quit) {
    // "&Quit" ends the program at once, without the shut-down steps.
    shutDown_ = true;
    // shutDown_ is set first so the RunShutdown triggered by aboutToQuit does nothing.
    QCoreApplication::exit(0);
  }
}

void MainWindow::OnHelpContents() {
  host_.ShowHelp(state_.HelpFilePath, kHelpContentsTopic);
  host_.DoEvents();
}

void MainWindow::ShowDocument(Document document) {
  // Kept so a document that cannot be shown gives way to the one shown before.
  const std::string previous = state_.DisplayedDocument;
  if (!ChooseDocument(state_, host_, document)) return;
  if (!document_) {
    document_ = new FrmDocument(state_, this);
    document_->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (document_->ShowDisplayedDocument()) return;
  // A damaged file: the window keeps the document it showed, if any.
  const std::string path = state_.DisplayedDocument;
  state_.DisplayedDocument = previous;
  // With no earlier document, or if that fails again too, the window closes; the warning names the
  // file that failed.
  if (previous.empty() || !document_->ShowDisplayedDocument()) document_->close();
  host_.ShowMessage(MsgIcon::Warning, "", DocumentUnreadableMessage(path));
}

void MainWindow::OnUserGuide() { ShowDocument(Document::UserGuide); }

void MainWindow::OnUpdateHistory() { ShowDocument(Document::UpdateHistory); }

void MainWindow::OnTerminology() { ShowDocument(Document::Terminology); }

void MainWindow::OnAbout() {
  const TopMenusDisabled disabled(*this);
  FrmAbout about(state_, host_, this);
  about.exec();
}

// ---------------------------------------------------------------- frame events

void MainWindow::closeEvent(QCloseEvent* event) {
  // A command still running (its progress letting window events through)
  // finishes first; closing it half way would delete the files it writes.
  if (busy_ > 0) {
    // A guarded command is still running: the close is refused with a beep.
    event->ignore();
    host_.Beep();
    return;
  }
  // Unsaved changes of the design job: Save, Discard or Cancel.
  bool mayClose = false;
  {
    const TopMenusDisabled disabled(*this);
    // Under a guard, so no menu command starts while the save question is open.
    mayClose = job_->MayDropChanges([this] { return AskJobPath(); });
  }
  if (!mayClose) {
    event->ignore();
    UpdateTitle();
    return;
  }
  // Shut-down runs before the event is accepted; its flag keeps the later aboutToQuit call from
  // repeating it.
  RunShutdown();
  event->accept();
}

void MainWindow::RunShutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (document_) document_->close();
  // A minimised frame reports no height, so its position is not kept.
  const int height = isMinimized() ? 0 : PixelsToTwips(frameGeometry().height());
  Shutdown(state_, PixelsToTwips(frameGeometry().x()), PixelsToTwips(frameGeometry().y()), height);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // An open document window showing a document follows the frame's new size.
  if (document_ && !state_.DisplayedDocument.empty()) document_->FollowFrame(false);
}

}  // namespace wayglow
