#include "kit/CaseDocument.h"

#include "kit/Messages.h"
#include "kit/NamedChild.h"
#include "kit/ProgramFolder.h"
#include "kit/RecentFiles.h"
#include "kit/UnitLayout.h"
#include "base/Errors.h"
#include "calc/FieldDefaults.h"
#include "calc/WindowDefinition.h"
#include "case/CaseFile.h"
#include "kit/ReportList.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace refcalc::ui {

namespace {

constexpr std::array<ExampleFile, 10> kUnitExamples{{
    {"cold-room-minus10.json", "Холодильная камера: кипение -10 °C, 2,5 кВт"},
    {"air-conditioner-plus5.json", "Кондиционер: кипение +5 °C, 3,5 кВт"},
    {"unit-vegetables-plus2.json", "Агрегат овощехранилища +2 °C (из нагрузки камеры)"},
    {"unit-freezer-minus20.json", "Агрегат морозильной камеры -20 °C (из нагрузки камеры)"},
    {"unit-dairy-plus4.json", "Агрегат молочной камеры +4 °C (из нагрузки камеры)"},
    {"r134a-cooler-0.json", "R134a, охладитель: кипение 0 °C, 2,5 кВт"},
    {"r290-small-cooler-minus10.json", "R290, малый охладитель: кипение -10 °C, 1 кВт"},
    {"r404a-cold-store-minus25.json", "R404A, камера -25 °C: кипение -33 °C, 3,2 кВт"},
    {"r410a-air-conditioner-plus7.json", "R410A, кондиционер: кипение +7 °C, 3,5 кВт"},
    {"r744-low-temperature-minus35.json",
     "R744, низкотемпературный агрегат: кипение -35 °C, 3 кВт"},
}};
constexpr std::array<ExampleFile, 1> kHeatPumpExamples{{
    {"water-heat-pump.json", "Тепловой насос вода-вода: кипение 0 °C, 3 кВт"},
}};
constexpr std::array<ExampleFile, 1> kHeatGainExamples{{
    {"office-heat-gain.json", "Помещение: стены, окно и дверь"},
}};
constexpr std::array<ExampleFile, 3> kColdRoomExamples{{
    {"coldroom-vegetables-plus2.json", "Овощехранилище +2 °C: капуста с дыханием"},
    {"coldroom-freezer-minus20.json", "Морозильная камера -20 °C: замораживание продукта"},
    {"coldroom-dairy-plus4.json", "Молочная камера +4 °C: частые проходы"},
}};

std::span<const FieldDefault> fieldsOf(cli::Window kind) {
  switch (kind) {
  case cli::Window::Unit:
    return unitFieldDefaults();
  case cli::Window::HeatPump:
    return heatPumpFieldDefaults();
  case cli::Window::HeatGain:
    return heatGainFieldDefaults();
  case cli::Window::ColdRoom:
    return windowDefinition(WindowKind::ColdRoom).fields;
  }
  return {};
}

// Lists whose selection is saved by item number, and pickers saved by the material's name.
std::vector<const char *> listsOf(cli::Window kind) {
  if (kind == cli::Window::HeatGain)
    return {"ComboBox1", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6"};
  if (kind == cli::Window::ColdRoom)
    return {"ComboBox2"};
  return {"ComboBox2", "ComboBox3"};
}

std::vector<const char *> pickersOf(cli::Window kind) {
  if (kind == cli::Window::HeatGain)
    return {"ComboBox2"};
  if (kind == cli::Window::ColdRoom)
    return {"ComboBox1"};
  return {"ComboBox1", "ComboBox4"};
}

std::vector<std::string> items(const QComboBox *combo) {
  std::vector<std::string> texts;
  if (combo)
    for (int i = 0; i < combo->count(); ++i)
      texts.push_back(combo->itemText(i).toStdString());
  return texts;
}

std::vector<heatgain::ListRow> rowsOf(const QTableWidget *list) {
  std::vector<heatgain::ListRow> rows;
  if (!list)
    return rows;
  for (int r = 0; r < list->rowCount(); ++r) {
    heatgain::ListRow row;
    for (const QString &text : rowTexts(list, r))
      row.push_back(text.toStdString());
    rows.push_back(std::move(row));
  }
  return rows;
}

void setRows(QTableWidget *list, const std::vector<heatgain::ListRow> &rows) {
  if (!list)
    return;
  clearRows(list);
  for (const heatgain::ListRow &row : rows) {
    QStringList texts;
    for (const std::string &text : row)
      texts << QString::fromStdString(text);
    appendRow(list, texts);
  }
}

std::string localPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A file name in a menu item: "&" would be taken for a mnemonic.
QString menuText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

CaseOpener &caseOpener() {
  static CaseOpener opener;
  return opener;
}

std::optional<cli::Window> windowNamed(const std::string &name) {
  for (cli::Window w :
       {cli::Window::Unit, cli::Window::HeatPump, cli::Window::HeatGain, cli::Window::ColdRoom})
    if (name == cli::windowName(w))
      return w;
  return std::nullopt;
}

} // namespace

void setCaseOpener(CaseOpener opener) { caseOpener() = std::move(opener); }

std::span<const ExampleFile> examplesOf(cli::Window window) {
  switch (window) {
  case cli::Window::Unit:
    return kUnitExamples;
  case cli::Window::HeatPump:
    return kHeatPumpExamples;
  case cli::Window::HeatGain:
    return kHeatGainExamples;
  case cli::Window::ColdRoom:
    return kColdRoomExamples;
  }
  return {};
}

QString examplesFolder() {
  return QString::fromStdString(dataFolder()) + QStringLiteral("examples/");
}

CaseDocument::CaseDocument(QMainWindow *window, cli::Window kind, QString title, Hooks hooks)
    : QObject(window), window_(window), kind_(kind), title_(std::move(title)),
      hooks_(std::move(hooks)) {}

void CaseDocument::addMenuItems(QMenu *file, QAction *before) {
  OpenItem = new QAction(QStringLiteral("Открыть..."), file);
  OpenItem->setObjectName(QStringLiteral("OpenItem"));
  OpenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  SaveItem = new QAction(QStringLiteral("Сохранить"), file);
  SaveItem->setObjectName(QStringLiteral("SaveItem"));
  SaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAsItem = new QAction(QStringLiteral("Сохранить как..."), file);
  SaveAsItem->setObjectName(QStringLiteral("SaveAsItem"));
  SaveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  RecentMenu = new QMenu(QStringLiteral("Последние файлы"), file);
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  ExamplesMenu = new QMenu(QStringLiteral("Примеры"), file);
  ExamplesMenu->setObjectName(QStringLiteral("ExamplesMenu"));
  for (QMenu *menu : {RecentMenu, ExamplesMenu})
    menu->setFont(file->font());

  file->insertAction(before, OpenItem);
  file->insertAction(before, SaveItem);
  file->insertAction(before, SaveAsItem);
  file->insertMenu(before, RecentMenu)->setObjectName(QStringLiteral("RecentItem"));
  file->insertMenu(before, ExamplesMenu)->setObjectName(QStringLiteral("ExamplesItem"));
  file->insertSeparator(before);
  // Shortcuts of a window's own menu work while that window is active.
  window_->addAction(OpenItem);
  window_->addAction(SaveItem);
  window_->addAction(SaveAsItem);

  connect(OpenItem, &QAction::triggered, this, &CaseDocument::open);
  connect(SaveItem, &QAction::triggered, this, &CaseDocument::save);
  connect(SaveAsItem, &QAction::triggered, this, &CaseDocument::saveAs);
  connect(RecentMenu, &QMenu::aboutToShow, this, &CaseDocument::fillRecentMenu);
  connect(ExamplesMenu, &QMenu::aboutToShow, this, &CaseDocument::fillExamplesMenu);
  fillRecentMenu();
  fillExamplesMenu();
}

void CaseDocument::startWatching() {
  if (!watching_) {
    watching_ = true;
    for (const FieldDefault &f : fieldsOf(kind_))
      if (auto *edit = window_->findChild<QLineEdit *>(QString::fromLatin1(f.component)))
        connect(edit, &QLineEdit::textChanged, this, &CaseDocument::refresh);
    for (const auto &names : {listsOf(kind_), pickersOf(kind_)})
      for (const char *name : names)
        if (auto *combo = window_->findChild<QComboBox *>(QString::fromLatin1(name)))
          connect(combo, &QComboBox::currentIndexChanged, this, &CaseDocument::refresh);
    if (auto *picker = window_->findChild<QComboBox *>(QString::fromLatin1(kRefrigerantPicker)))
      connect(picker, &QComboBox::currentIndexChanged, this, &CaseDocument::refresh);
    for (auto *table : window_->findChildren<QTableWidget *>()) {
      QAbstractItemModel *model = table->model();
      connect(model, &QAbstractItemModel::rowsInserted, this, &CaseDocument::refresh);
      connect(model, &QAbstractItemModel::rowsRemoved, this, &CaseDocument::refresh);
      connect(model, &QAbstractItemModel::dataChanged, this, &CaseDocument::refresh);
      connect(model, &QAbstractItemModel::modelReset, this, &CaseDocument::refresh);
    }
  }
  baseline_ = cli::caseFileText(capture());
  forcedModified_ = false;
  modified_ = false;
  updateTitle();
}

void CaseDocument::stopWatching() {
  watching_ = false;
  for (const auto &names : {listsOf(kind_), pickersOf(kind_)})
    for (const char *name : names)
      if (auto *combo = window_->findChild<QComboBox *>(QString::fromLatin1(name)))
        combo->disconnect(this);
  if (auto *picker = window_->findChild<QComboBox *>(QString::fromLatin1(kRefrigerantPicker)))
    picker->disconnect(this);
  for (const FieldDefault &f : fieldsOf(kind_))
    if (auto *edit = window_->findChild<QLineEdit *>(QString::fromLatin1(f.component)))
      edit->disconnect(this);
  for (auto *table : window_->findChildren<QTableWidget *>())
    table->model()->disconnect(this);
}

void CaseDocument::pressed(cli::Button button) {
  lastPress_ = button;
  cli::CalcCase inputs = capture();
  inputs.presses.clear();
  pressedInputs_ = cli::caseFileText(inputs);
  setOutputOutOfDate(false);
  refresh();
}

void CaseDocument::setOutputOutOfDate(bool outOfDate) {
  if (outOfDate == outOfDate_)
    return;
  outOfDate_ = outOfDate;
  if (hooks_.outputOutOfDate)
    hooks_.outputOutOfDate(outOfDate);
}

const std::vector<std::pair<const char *, QPointer<QLineEdit>>> &CaseDocument::fieldEdits() const {
  // Found once: every press and every keystroke captures the fields, and a search by name
  // walks the whole window each time.
  if (fieldEdits_.empty())
    for (const FieldDefault &f : fieldsOf(kind_))
      fieldEdits_.emplace_back(f.component,
                               window_->findChild<QLineEdit *>(QString::fromLatin1(f.component)));
  return fieldEdits_;
}

cli::CalcCase CaseDocument::capture() const {
  cli::CalcCase c;
  c.window = kind_;
  if (lastPress_)
    c.presses.push_back(*lastPress_);
  for (const auto &[component, edit] : fieldEdits())
    if (edit)
      c.fields.emplace_back(component, edit->text().toStdString());
  for (const char *name : listsOf(kind_))
    if (auto *combo = namedChild<QComboBox>(window_, QString::fromLatin1(name)))
      c.combos.emplace_back(name, combo->currentIndex());
  for (const char *name : pickersOf(kind_)) {
    auto *combo = namedChild<QComboBox>(window_, QString::fromLatin1(name));
    if (!combo)
      continue;
    // A picker without a selection has no name to save: it is saved as item -1.
    const int index = combo->currentIndex();
    c.combos.emplace_back(name, index);
    if (index >= 0)
      c.materials.emplace_back(name, combo->itemText(index).toStdString());
  }
  if (kind_ != cli::Window::HeatGain)
    c.refrigerant = pickedRefrigerant(window_);
  if (kind_ == cli::Window::HeatGain) {
    c.enclosureRows = rowsOf(namedChild<QTableWidget>(window_, QStringLiteral("ListView1")));
    c.windowRows = rowsOf(namedChild<QTableWidget>(window_, QStringLiteral("ListView2")));
  }
  return c;
}

void CaseDocument::apply(const cli::CalcCase &c) {
  applying_ = true;
  // Like `refcalc calc`, a file is a fresh start: what it does not name takes its default.
  for (const FieldDefault &f : fieldsOf(kind_))
    if (auto *edit = window_->findChild<QLineEdit *>(QString::fromLatin1(f.component)))
      edit->setText(QString::fromUtf8(f.text));
  for (const auto &[name, text] : c.fields)
    if (auto *edit = window_->findChild<QLineEdit *>(QString::fromStdString(name)))
      edit->setText(QString::fromStdString(text));
  for (const char *name : listsOf(kind_))
    if (auto *combo = window_->findChild<QComboBox *>(QString::fromLatin1(name)))
      combo->setCurrentIndex(0);
  const auto pickers = pickersOf(kind_);
  for (const auto &selection : c.combos) {
    const std::string &name = selection.first;
    auto *combo = window_->findChild<QComboBox *>(QString::fromStdString(name));
    if (!combo)
      continue;
    combo->setCurrentIndex(selection.second);
    if (hooks_.pickerChanged &&
        std::any_of(pickers.begin(), pickers.end(), [&](const char *p) { return name == p; }))
      hooks_.pickerChanged(name);
  }
  if (kind_ != cli::Window::HeatGain)
    pickRefrigerant(window_, c.refrigerant);
  if (kind_ == cli::Window::HeatGain) {
    setRows(window_->findChild<QTableWidget *>(QStringLiteral("ListView1")), c.enclosureRows);
    setRows(window_->findChild<QTableWidget *>(QStringLiteral("ListView2")), c.windowRows);
  }
  lastPress_.reset();
  if (!c.presses.empty())
    lastPress_ = c.presses.back();
  if (hooks_.clearOutput)
    hooks_.clearOutput();
  // Nothing is shown that could be out of date.
  pressedInputs_.reset();
  setOutputOutOfDate(false);
  applying_ = false;
}

bool CaseDocument::load(const QString &path, const QString &exampleCaption) {
  cli::DataFolder data(dataFolder());
  const auto pickers = pickersOf(kind_);
  const std::vector<std::string> pickerItems =
      items(window_->findChild<QComboBox *>(QString::fromLatin1(pickers.front())));
  if (kind_ == cli::Window::HeatGain)
    data.usePickerItems({}, pickerItems);
  else if (kind_ == cli::Window::ColdRoom)
    data.usePickerItems({}, {}, pickerItems);
  else
    data.usePickerItems(pickerItems, {});
  cli::CaseOptions options;
  options.window = kind_;
  options.keepMissingMaterials = true;
  options.conductivity = false;

  cli::CalcCase c;
  try {
    c = cli::loadCaseFile(localPath(path), data, options);
  } catch (const cli::CaseError &e) {
    const QString box =
        QStringLiteral("Файл «%1» не открыт: %2.")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(cli::problemText(e)));
    // Another window's file opens there at the user's word; the heat-pump window is
    // modal, so from it the others are out of reach and the box only names the window.
    const std::optional<cli::Window> owner = windowNamed(e.subject());
    if (e.problem() == cli::CaseProblem::OtherWindow && owner && caseOpener() &&
        kind_ != cli::Window::HeatPump) {
      if (askYesNo(window_, box + QStringLiteral("\nОткрыть его в окне «%1»?")
                                      .arg(QString::fromUtf8(cli::windowCaption(*owner)))))
        caseOpener()(*owner, path);
      return false;
    }
    showMessage(box);
    return false;
  }
  // Only a file that can be taken whole may cost the user the inputs he has.
  if (!maySwitch())
    return false;

  apply(c);
  path_ = exampleCaption.isEmpty() ? QFileInfo(path).absoluteFilePath() : QString();
  exampleCaption_ = exampleCaption;
  baseline_ = cli::caseFileText(capture());
  forcedModified_ = !c.missingMaterials.empty();
  modified_ = forcedModified_;
  updateTitle();
  if (exampleCaption.isEmpty())
    remember(path_);

  if (!c.missingMaterials.empty()) {
    QStringList lines;
    for (const auto &[picker, material] : c.missingMaterials) {
      auto *combo = window_->findChild<QComboBox *>(QString::fromStdString(picker));
      const QString kept = combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
      lines << QStringLiteral("В справочнике нет материала «%1»; оставлен «%2».")
                   .arg(QString::fromStdString(material), kept);
    }
    showMessage(lines.join(QLatin1Char('\n')));
  }
  return true;
}

bool CaseDocument::openFile(const QString &path) { return load(path, {}); }

bool CaseDocument::openExample(const ExampleFile &example) {
  return load(examplesFolder() + QString::fromUtf8(example.file),
              QString::fromUtf8(example.caption));
}

void CaseDocument::open() {
  const QString path = chooseCaseFile(window_, FileChoice::Open, proposedFolder());
  if (!path.isEmpty())
    openFile(path);
}

bool CaseDocument::save() {
  if (path_.isEmpty())
    return saveAs();
  return writeTo(path_);
}

bool CaseDocument::saveAs() {
  const QString proposal =
      !path_.isEmpty() ? path_ : proposedFolder() + QStringLiteral("/Расчет.json");
  const QString path = chooseCaseFile(window_, FileChoice::SaveAs, proposal);
  if (path.isEmpty())
    return false;
  return writeTo(path);
}

bool CaseDocument::writeTo(const QString &path) {
  const cli::CalcCase c = capture();
  try {
    cli::saveCaseFile(localPath(path), c);
  } catch (const UserError &e) {
    // The old file is as it was and the inputs stay modified.
    showFailure(e);
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  exampleCaption_.clear();
  baseline_ = cli::caseFileText(c);
  forcedModified_ = false;
  modified_ = false;
  updateTitle();
  remember(path_);
  return true;
}

void CaseDocument::remember(const QString &path) {
  try {
    rememberRecentFile(cli::windowName(kind_), path);
  } catch (const UserError &e) {
    showFailure(e);
  }
}

bool CaseDocument::answerGoesOn(SaveAnswer answer) {
  switch (answer) {
  case SaveAnswer::Save:
    return save();
  case SaveAnswer::Discard:
    return true;
  case SaveAnswer::Cancel:
    break;
  }
  return false;
}

bool CaseDocument::maySwitch() {
  if (!modified_)
    return true;
  return answerGoesOn(askSaveChanges(window_, documentName()));
}

bool CaseDocument::mayClose() {
  if (!modified_)
    return true;
  const SaveAnswer answer = askSaveChanges(window_, documentName());
  if (answer == SaveAnswer::Discard)
    declined_ = cli::caseFileText(capture());
  return answerGoesOn(answer);
}

bool CaseDocument::mayEnd() {
  if (!modified_ || (declined_ && *declined_ == cli::caseFileText(capture())))
    return true;
  window_->show();
  window_->raise();
  window_->activateWindow();
  return maySwitch();
}

void CaseDocument::refresh() {
  if (applying_ || !watching_)
    return;
  cli::CalcCase now = capture();
  const bool modified = forcedModified_ || cli::caseFileText(now) != baseline_;
  if (modified != modified_) {
    modified_ = modified;
    updateTitle();
  }
  if (pressedInputs_) {
    now.presses.clear();
    setOutputOutOfDate(cli::caseFileText(now) != *pressedInputs_);
  }
}

QString CaseDocument::documentName() const {
  if (!path_.isEmpty())
    return QFileInfo(path_).fileName();
  if (!exampleCaption_.isEmpty())
    return QStringLiteral("Пример «%1»").arg(exampleCaption_);
  return QStringLiteral("Новый расчет");
}

void CaseDocument::updateTitle() {
  const QString star = modified_ ? QStringLiteral("*") : QString();
  // A fresh window keeps its own title until something is typed or opened.
  if (path_.isEmpty() && exampleCaption_.isEmpty() && !modified_)
    window_->setWindowTitle(title_);
  else
    window_->setWindowTitle(documentName() + star + QStringLiteral(" - ") + title_);
}

QString CaseDocument::proposedFolder() const {
  if (!path_.isEmpty())
    return QFileInfo(path_).absolutePath();
  const QStringList recent = recentFiles(cli::windowName(kind_));
  if (!recent.isEmpty())
    return QFileInfo(recent.constFirst()).absolutePath();
  return QDir::homePath();
}

void CaseDocument::fillRecentMenu() {
  RecentMenu->clear();
  const QStringList files = recentFiles(cli::windowName(kind_));
  if (files.isEmpty()) {
    RecentMenu->addAction(QStringLiteral("(нет)"))->setEnabled(false);
    return;
  }
  for (const QString &file : files) {
    QAction *item = RecentMenu->addAction(menuText(QDir::toNativeSeparators(file)));
    connect(item, &QAction::triggered, this, [this, file] {
      if (!QFileInfo::exists(file)) {
        showMessage(
            QStringLiteral("Файл «%1» не открыт: файла нет.").arg(QDir::toNativeSeparators(file)));
        try {
          forgetRecentFile(cli::windowName(kind_), file);
        } catch (const UserError &e) {
          showFailure(e);
        }
        return;
      }
      openFile(file);
    });
  }
}

void CaseDocument::fillExamplesMenu() {
  ExamplesMenu->clear();
  for (const ExampleFile &example : examplesOf(kind_)) {
    QAction *item = ExamplesMenu->addAction(menuText(QString::fromUtf8(example.caption)));
    item->setEnabled(QFileInfo::exists(examplesFolder() + QString::fromUtf8(example.file)));
    connect(item, &QAction::triggered, this, [this, &example] { openExample(example); });
  }
}

} // namespace refcalc::ui
