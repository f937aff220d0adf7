#include "heatgain/ui/Unit4.h"

#include "kit/CaseDocument.h"
#include "kit/DropDown.h"
#include "kit/Messages.h"
#include "kit/Mnemonics.h"
#include "kit/WindowIO.h"
#include "kit/WindowRef.h"
#include "base/Convert.h"
#include "base/Errors.h"
#include "calc/FieldDefaults.h"
#include "calc/WindowDefinition.h"
#include "heatgain/HeatGain.h"
#include "heatgain/HeatGainFields.h"
#include "heatgain/ui/Unit5.h"
#include "materials/MaterialPickers.h"
#include "kit/ProgramFolder.h"
#include "kit/WarningsPane.h"
#include "kit/ReportList.h"
#include "materials/ui/Unit7.h"
#include "materials/ui/Unit8.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {
constinit refcalc::ui::WindowRef<TForm4> Form4{refcalc::ui::WindowName::Form4};
constinit refcalc::ui::WindowRef<TForm5> Form5{refcalc::ui::WindowName::Form5};
constinit refcalc::ui::WindowRef<TForm7> Form7{refcalc::ui::WindowName::Form7};
constinit refcalc::ui::WindowRef<TForm8> Form8{refcalc::ui::WindowName::Form8};
} // namespace

namespace {

// The field the error names: a row's text selects its row in the list, a field's text
// is focused in the field.
void focusFailed(QWidget &window, const refcalc::ConversionError &error) {
  const QString name = QString::fromStdString(error.field());
  if (const char *list = refcalc::heatgain::rowListOf(error.field())) {
    auto *table = window.findChild<QTableWidget *>(QString::fromLatin1(list));
    if (!table || error.row() < 0 || error.row() >= table->rowCount())
      return;
    table->selectRow(error.row());
    table->setFocus(Qt::OtherFocusReason);
  } else if (auto *edit = window.findChild<QLineEdit *>(name)) {
    refcalc::ui::focusFailedField(*edit);
  }
}

// Changes the warnings list; when that shows or hides it, the window gains or gives back
// the list's height with the spacing above it, so the controls above it stay where the
// user found them. A maximised window has no height to give.
void changeWarnings(refcalc::ui::WarningsPane &pane, const std::function<void()> &change) {
  QWidget *window = pane.window();
  const bool wasShown = !pane.isHidden();
  // Taken before the change, because activating the layouts below may already alter the window's
  // height.
  const int before = window->height();
  change();
  const bool shown = !pane.isHidden();
  // A hidden window lays itself out when it is shown.
  if (shown == wasShown || !window->isVisible() ||
      (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  // The window's least height follows the list at once, so the smaller height fits.
  for (QWidget *w : {pane.parentWidget(), window})
    if (QLayout *layout = w->layout()) {
      // invalidate drops the cached size hints and activate computes them anew. The pane's parent
      // goes first, since the window's own layout takes its limits from that widget.
      layout->invalidate();
      layout->activate();
    }
  const auto *grid = qobject_cast<const QGridLayout *>(pane.parentWidget()->layout());
  // A hidden widget keeps its last size, so the same sum serves both directions. With a pane 90
  // high and a spacing of 10, a window of 630 grows to 730 and later returns to 630.
  const int by = pane.height() + (grid ? grid->verticalSpacing() : 0);
  window->resize(window->width(), before + (shown ? by : -by));
}

// A drop-down list's items as the window definition holds them.
QStringList definedItems(const char *component) {
  // A component the definition does not list gives an empty list, and so an empty picker.
  QStringList list;
  if (const auto *l = refcalc::windowDefinition(refcalc::WindowKind::HeatGain).list(component))
    for (const char *item : l->items)
      list << QString::fromUtf8(item);
  return list;
}

// A field's or a list's caption as the window definition holds it.
const char *caption(const char *component) {
  const refcalc::WindowDefinition &window =
      refcalc::windowDefinition(refcalc::WindowKind::HeatGain);
  // Fields are searched before lists, so a name present in both would take the field's caption.
  if (const auto *f = window.field(component); f && f->caption)
    return f->caption;
  if (const auto *l = window.list(component); l && l->caption)
    return l->caption;
  return ""; // every field and list of this window has one (WindowDefinitionTest)
}

QComboBox *makePicker(QWidget *parent, const char *name, const QStringList &items) {
  auto *combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  return combo;
}

QLineEdit *makeEdit(QWidget *parent, const char *name) {
  auto *edit = new QLineEdit(parent);
  // The object name is what the constructor searches by when it puts the default texts into the
  // fields.
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFixedWidth(90);
  return edit;
}

// A caption left of its field, the caption being the field's buddy.
int labelNumber = 0;
void addRow(QGridLayout *grid, int row, const char *caption, QWidget *field) {
  // A grid from makeGrid has no parent yet, so parentWidget() may be null here; Qt gives the label
  // its parent once the grid is added to a layout that belongs to a widget.
  auto *label = new QLabel(QString::fromUtf8(caption), grid->parentWidget());
  // The constructor adds 24 rows (8 enclosure, 8 window, 6 door, 2 room), so these names run from
  // Label1 to Label24 and stop just short of the fixed Label25 and Label26. One more row would
  // repeat a name.
  label->setObjectName(QStringLiteral("Label%1").arg(++labelNumber));
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1, Qt::AlignLeft);
}

QGridLayout *makeGrid(int captionWidth = 0) {
  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  // The enclosure and window panels share one caption width, so their fields line up.
  grid->setColumnMinimumWidth(0, captionWidth);
  grid->setColumnStretch(1, 1);
  return grid;
}

struct LayerRow {
  const char *caption;
  QWidget *field;
};

// A layer panel: captions and fields one under another, the add and change buttons below
// the fields.
// The "Добавить" and "Изменить" buttons under a layer's fields.
constexpr int kButtonWidth = 90;
constexpr int kButtonGap = 6;

QGridLayout *makeLayerGrid(int captionWidth, std::initializer_list<LayerRow> rows, QPushButton *add,
                           QPushButton *change) {
  auto *grid = makeGrid(captionWidth);
  int row = 0;
  for (const LayerRow &r : rows)
    addRow(grid, row++, r.caption, r.field);
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonGap);
  buttons->addWidget(add);
  buttons->addWidget(change);
  buttons->addStretch(1);
  grid->addLayout(buttons, row, 1);
  return grid;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *text) {
  auto *button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedWidth(kButtonWidth);
  return button;
}

// A row's type or material number as the list holds it; -1 (no selection) for a text that
// names no item of the picker.
int pickerIndex(const QComboBox *picker, const QString &number) {
  bool ok = false;
  // toInt gives 0 for a text that is no number, which would pass for the first item, hence the ok
  // flag. With 10 items "3" gives 3, while "10", "-1" and "abc" give -1.
  const int index = number.trimmed().toInt(&ok);
  return ok && index >= 0 && index < picker->count() ? index : -1;
}

// Both layer lists begin with these columns; the hidden "огр" and "мат" carry the type and
// material numbers for the calculation.
std::vector<refcalc::ui::ListColumn>
layerColumns(std::initializer_list<refcalc::ui::ListColumn> more) {
  // The positions are fixed: the type number is column 5 and the material number column 6. The
  // calculation counts from after the caption, so it reads them as sub-items 4 and 5. Further
  // columns may only follow these seven.
  std::vector<refcalc::ui::ListColumn> columns = {
      {"Тип ограждения", 100}, {"Материал", 100}, {"Толщина", 75}, {"Ширина", 75},
      {"Высота", 75},          {"огр", 0},        {"мат", 0}};
  columns.insert(columns.end(), more);
  return columns;
}

// Form5's memo: the press brings it up, then adds one line per result. The heat gain
// writes no report and its boxes come as errors out of the press.
class ResultsPane : public refcalc::CalcOutput {
public:
  explicit ResultsPane(refcalc::ui::WarningsPane *warnings) : warnings_(warnings) {}
  void showResults() override {
    if (!Form5)
      return;
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
  }
  void memoClear() override {}
  void memoAdd(std::string_view line) override {
    if (Form5)
      Form5->Memo1->appendPlainText(
          QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  void reportClear() override {}
  // Form5 has a memo only.
  void rowAdd(const RowParts &row) override {
    if (!row.memo)
      return;
    line_.assign(row.memoPrefix);
    line_ += row.memoValue;
    memoAdd(line_);
  }
  void message(std::string) override {}
  // Form5's memo keeps every press; the list shows the last one's warnings.
  void warningsAdd(const std::vector<refcalc::Warning> &list) override {
    changeWarnings(*warnings_, [&] { warnings_->set(list); });
  }

private:
  refcalc::ui::WarningsPane *warnings_;
  std::string line_; // a row's memo line joined
};

void deleteSelectedRow(QTableWidget *list) {
  const int row = refcalc::ui::selectedRow(list);
  // A negative row means that nothing is selected, and the list is left alone. A removal raises
  // the model's rowsRemoved, which updates the change buttons.
  if (row >= 0)
    list->removeRow(row);
}

} // namespace

TForm4::TForm4(QWidget *parent) : QMainWindow(parent) {
  Form4 = this; // the creation routine below may reach the window through its reference
  setWindowTitle(QStringLiteral("Расчет теплопритоков"));
  labelNumber = 0;

  auto *central = new QWidget(this);
  setCentralWidget(central);

  // Enclosure layers.
  ComboBox1 = makePicker(central, "ComboBox1", definedItems("ComboBox1"));
  ComboBox2 = new refcalc::ui::ElidingComboBox(central);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // As wide as the two buttons under the fields: the book's usual names stand whole.
  ComboBox2->setFixedWidth(2 * kButtonWidth + kButtonGap);
  ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Label25 = new QLabel(QStringLiteral("0"), central);
  Label25->setObjectName(QStringLiteral("Label25"));
  Label25->setAccessibleName(QStringLiteral("Теплопроводность, Вт/м*K"));
  Label26 = new QLabel(QStringLiteral("0"), central);
  Label26->setObjectName(QStringLiteral("Label26"));
  Label26->setAccessibleName(QStringLiteral("Плотность, кг/м^3"));
  Edit1 = makeEdit(central, "Edit1");
  Edit2 = makeEdit(central, "Edit2");
  Edit3 = makeEdit(central, "Edit3");
  Edit9 = makeEdit(central, "Edit9");
  Button1 = makeButton(central, "Button1", "Добавить");
  Button4 = makeButton(central, "Button4", "Изменить");

  constexpr int captionWidth = 156;
  auto *enclosure = makeLayerGrid(captionWidth,
                                  {{caption("ComboBox1"), ComboBox1},
                                   {caption("ComboBox2"), ComboBox2},
                                   {"Теплопроводность, Вт/м*K", Label25},
                                   {"Плотность, кг/м^3", Label26},
                                   {caption("Edit1"), Edit1},
                                   {caption("Edit2"), Edit2},
                                   {caption("Edit3"), Edit3},
                                   {caption("Edit9"), Edit9}},
                                  Button1, Button4);

  ListView1 =
      refcalc::ui::makeReportList(central, "ListView1", layerColumns({{"Температура, С", 50}}));
  ListView1->setAccessibleName(QStringLiteral("Ограждения"));

  // Window layers.
  ComboBox3 = makePicker(central, "ComboBox3", definedItems("ComboBox3"));
  ComboBox4 = makePicker(central, "ComboBox4", definedItems("ComboBox4"));
  Edit4 = makeEdit(central, "Edit4");
  Edit5 = makeEdit(central, "Edit5");
  Edit6 = makeEdit(central, "Edit6");
  Edit7 = makeEdit(central, "Edit7");
  Edit8 = makeEdit(central, "Edit8");
  Edit10 = makeEdit(central, "Edit10");
  Button3 = makeButton(central, "Button3", "Добавить");
  Button5 = makeButton(central, "Button5", "Изменить");

  auto *windows = makeLayerGrid(captionWidth,
                                {{caption("ComboBox3"), ComboBox3},
                                 {caption("ComboBox4"), ComboBox4},
                                 {caption("Edit4"), Edit4},
                                 {caption("Edit5"), Edit5},
                                 {caption("Edit6"), Edit6},
                                 {caption("Edit7"), Edit7},
                                 {caption("Edit8"), Edit8},
                                 {caption("Edit10"), Edit10}},
                                Button3, Button5);

  ListView2 = refcalc::ui::makeReportList(
      central, "ListView2",
      layerColumns({{"Кол-во окон", 50}, {"Остекление", 50}, {"Температура, С", 50}}));
  ListView2->setAccessibleName(QStringLiteral("Окна"));

  // The door.
  auto *door = new QGroupBox(QStringLiteral("Дверь"), central);
  door->setObjectName(QStringLiteral("GroupBox1"));
  Edit12 = makeEdit(door, "Edit12");
  Edit13 = makeEdit(door, "Edit13");
  Edit14 = makeEdit(door, "Edit14");
  ComboBox5 = makePicker(door, "ComboBox5", definedItems("ComboBox5"));
  ComboBox5->setMinimumWidth(90);
  Edit15 = makeEdit(door, "Edit15");
  ComboBox6 = makePicker(door, "ComboBox6", definedItems("ComboBox6"));
  ComboBox6->setMinimumWidth(90);
  auto *doorGrid = new QGridLayout(door);
  doorGrid->setHorizontalSpacing(8);
  doorGrid->setVerticalSpacing(4);
  auto *doorLeft = makeGrid();
  addRow(doorLeft, 0, caption("Edit12"), Edit12);
  addRow(doorLeft, 1, caption("Edit13"), Edit13);
  addRow(doorLeft, 2, caption("Edit14"), Edit14);
  auto *doorRight = makeGrid();
  addRow(doorRight, 0, caption("ComboBox5"), ComboBox5);
  addRow(doorRight, 1, caption("Edit15"), Edit15);
  addRow(doorRight, 2, caption("ComboBox6"), ComboBox6);
  doorGrid->addLayout(doorLeft, 0, 0);
  doorGrid->addLayout(doorRight, 0, 1);

  // Inside temperature, infiltration and the calculation.
  Edit11 = makeEdit(central, "Edit11");
  Edit16 = makeEdit(central, "Edit16");
  Button2 = new QPushButton(QStringLiteral("Сопротивление"), central);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setMinimumWidth(120);
  auto *room = makeGrid();
  addRow(room, 0, caption("Edit11"), Edit11);
  addRow(room, 1, caption("Edit16"), Edit16);
  room->addWidget(Button2, 2, 1, Qt::AlignLeft);
  room->setRowStretch(3, 1);

  auto *layout = new QGridLayout(central);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setHorizontalSpacing(10);
  layout->setVerticalSpacing(10);
  layout->addLayout(enclosure, 0, 0);
  layout->addWidget(ListView1, 0, 1);
  layout->addLayout(windows, 1, 0);
  layout->addWidget(ListView2, 1, 1);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(door);
  bottom->addStretch(1);
  bottom->addLayout(room);
  layout->addLayout(bottom, 2, 0, 1, 2);
  // Three lines or so: the window grows by that much while it lists any.
  Warnings = new refcalc::ui::WarningsPane(central, 90);
  layout->addWidget(Warnings, 3, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // Extra height goes to the lists; the door group keeps its own.
  layout->setRowStretch(0, 1);
  layout->setRowStretch(1, 1);
  door->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  // Pop-up menus and the reference-book menu.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = PopupMenu1->addAction(QStringLiteral("Удалить"));
  N1->setObjectName(QStringLiteral("N1"));
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  N2 = PopupMenu2->addAction(QStringLiteral("Удалить"));
  N2->setObjectName(QStringLiteral("N2"));
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N6 = PopupMenu3->addAction(QStringLiteral("Редактировать"));
  N6->setObjectName(QStringLiteral("N6"));
  // A list reports the click in its viewport's coordinates, below the header; the picker in
  // its own.
  const auto popUp = [](QWidget *owner, QWidget *clickedIn, QMenu *menu) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        owner, &QWidget::customContextMenuRequested, menu,
        [clickedIn, menu](const QPoint &at) { menu->popup(clickedIn->mapToGlobal(at)); });
  };
  popUp(ListView1, ListView1->viewport(), PopupMenu1);
  popUp(ListView2, ListView2->viewport(), PopupMenu2);
  popUp(ComboBox2, ComboBox2, PopupMenu3);

  // The saved calculation's menu stands before the reference books.
  QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("Файл"));
  fileMenu->setObjectName(QStringLiteral("FileMenu"));
  QMenu *books = menuBar()->addMenu(QStringLiteral("Справочник"));
  N4 = books->addAction(QStringLiteral("Изоляторы"));
  N4->setObjectName(QStringLiteral("N4"));
  N5 = books->addAction(QStringLiteral("Материал теплообменника"));
  N5->setObjectName(QStringLiteral("N5"));
  books->addSeparator();
  N3 = books->addAction(QStringLiteral("Нагрузка холодильной камеры"));
  N3->setObjectName(QStringLiteral("N3"));
  FluidsItem = books->addAction(QStringLiteral("Свойства хладагентов"));
  FluidsItem->setObjectName(QStringLiteral("FluidsItem"));
  connect(FluidsItem, &QAction::triggered, this,
          [] { refcalc::ui::showWindow(refcalc::ui::WindowName::FluidsForm); });

  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
  connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
  connect(ListView1, &QTableWidget::cellDoubleClicked, this, &TForm4::ListView1DblClick);
  connect(ListView2, &QTableWidget::cellDoubleClicked, this, &TForm4::ListView2DblClick);
  // A deleted row can no longer be changed.
  for (QTableWidget *list : {ListView1, ListView2})
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TForm4::updateChangeButtons);
  updateChangeButtons();
  connect(N1, &QAction::triggered, this, &TForm4::N1Click);
  connect(N2, &QAction::triggered, this, &TForm4::N2Click);
  connect(N4, &QAction::triggered, this, &TForm4::N4Click);
  connect(N6, &QAction::triggered, this, &TForm4::N4Click);
  connect(N5, &QAction::triggered, this, &TForm4::N5Click);
  connect(N3, &QAction::triggered, this, &TForm4::N3Click);
  // Only the user's choice counts as a change; the program's own selections run the
  // change step themselves.
  connect(ComboBox2, &QComboBox::activated, this, &TForm4::ComboBox2Change);

  for (const refcalc::FieldDefault &field : refcalc::heatGainFieldDefaults())
    if (auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.component)))
      edit->setText(QString::fromUtf8(field.text));

  resize(790, 630);
  refcalc::ui::keepMnemonics(this);
  FormCreate();
  document_ = new refcalc::ui::CaseDocument(
      this, refcalc::cli::Window::HeatGain, windowTitle(),
      {[this] {
         // A results window not made yet is empty.
         if (TForm5 *results = Form5.existing())
           results->Memo1->clear();
         // and the last press's warnings
         changeWarnings(*Warnings, [this] { Warnings->clear(); });
         // and its flow, which the cold-room load may take
         lastPress_.reset();
       },
       [this](const std::string &) { ComboBox2Change(); },
       // no out-of-date line: the results stand in Form5, a window of their own
       nullptr});
  document_->addMenuItems(fileMenu, nullptr);
  document_->startWatching();
}

TForm4::~TForm4() {
  document_->stopWatching();
  try {
    refcalc::saveInsulationSelection(refcalc::ui::dataFolder(), ComboBox2->currentIndex());
  } catch (const refcalc::UserError &e) {
    refcalc::ui::showFailure(e);
  }
  if (Form4 == this)
    Form4 = nullptr;
}

void TForm4::bookShown() { indexBeforeBook_ = ComboBox2->currentIndex(); }

void TForm4::bookEntryTransferred(const QString &name) { ComboBox2->addItem(name); }

void TForm4::bookHidden() {
  ComboBox2->clear();
  FormCreate();
  ComboBox2->setCurrentIndex(indexBeforeBook_);
  ComboBox2Change();
}

void TForm4::FormCreate() {
  refcalc::ui::fillInsulationPickerWidget(*ComboBox2, refcalc::ui::dataFolder());
  // Filling the picker by code does not emit activated, so the labels and tool tip are refreshed
  // by hand.
  ComboBox2Change();
}

void TForm4::ComboBox2Change() {
  // Looks the values up by position, so the picker's order must match the data it was filled from.
  // The index is -1 when nothing is selected.
  const refcalc::InsulationView view =
      refcalc::ui::insulationShown(refcalc::ui::dataFolder(), ComboBox2->currentIndex());
  Label25->setText(QString::fromStdString(view.conductivity));
  Label26->setText(QString::fromStdString(view.density));
  ComboBox2->setToolTip(QString::fromStdString(view.name));
}

QStringList TForm4::enclosureRowTexts() const {
  // One text per column of ListView1, in column order. The names are for the user, the indexes for
  // the calculation: a picker on its third item stores "2". With no type selected "-1" is stored,
  // which the index check refuses at the press.
  return {ComboBox1->currentText(),
          ComboBox2->currentText(),
          Edit1->text(),
          Edit2->text(),
          Edit3->text(),
          QString::number(ComboBox1->currentIndex()),
          QString::number(ComboBox2->currentIndex()),
          Edit9->text()};
}

QStringList TForm4::windowRowTexts() const {
  // Matches the columns of ListView2, so Edit8 (the count) precedes Edit7 (the glazing factor). In
  // another order the press would read the one as the other.
  return {ComboBox3->currentText(),
          ComboBox4->currentText(),
          Edit4->text(),
          Edit5->text(),
          Edit6->text(),
          QString::number(ComboBox3->currentIndex()),
          QString::number(ComboBox4->currentIndex()),
          Edit8->text(),
          Edit7->text(),
          Edit10->text()};
}

// The texts go in as typed, without a check; a bad number in a row comes to light only when the
// calculation reads it.
void TForm4::Button1Click() { refcalc::ui::appendRow(ListView1, enclosureRowTexts()); }
void TForm4::Button3Click() { refcalc::ui::appendRow(ListView2, windowRowTexts()); }

void TForm4::ListView1DblClick(int row) {
  const QStringList t = refcalc::ui::rowTexts(ListView1, row);
  // Selects by the stored number, not by the visible name. A number the picker no longer has
  // clears the selection.
  ComboBox1->setCurrentIndex(pickerIndex(ComboBox1, t.at(5)));
  ComboBox2->setCurrentIndex(pickerIndex(ComboBox2, t.at(6)));
  ComboBox2Change();
  Edit1->setText(t.at(2));
  Edit2->setText(t.at(3));
  Edit3->setText(t.at(4));
  Edit9->setText(t.at(7));
  // A persistent index follows its row as others are removed: if row 3 is loaded and row 1
  // deleted, it points to row 2, and the change button still reaches the right layer.
  editedEnclosure_ = ListView1->model()->index(row, 0);
  updateChangeButtons();
}

void TForm4::ListView2DblClick(int row) {
  const QStringList t = refcalc::ui::rowTexts(ListView2, row);
  ComboBox3->setCurrentIndex(pickerIndex(ComboBox3, t.at(5)));
  ComboBox4->setCurrentIndex(pickerIndex(ComboBox4, t.at(6)));
  Edit4->setText(t.at(2));
  Edit5->setText(t.at(3));
  Edit6->setText(t.at(4));
  // Columns 7 and 8 go to Edit8 and Edit7, the reverse of the field numbers, mirroring
  // windowRowTexts.
  Edit8->setText(t.at(7));
  Edit7->setText(t.at(8));
  Edit10->setText(t.at(9));
  editedWindow_ = ListView2->model()->index(row, 0);
  updateChangeButtons();
}

void TForm4::Button4Click() {
  // The index stays set after the change, so the same row can be changed again without another
  // double-click.
  if (editedEnclosure_.isValid())
    refcalc::ui::setRowTexts(ListView1, editedEnclosure_.row(), enclosureRowTexts());
}

void TForm4::Button5Click() {
  if (editedWindow_.isValid())
    refcalc::ui::setRowTexts(ListView2, editedWindow_.row(), windowRowTexts());
}

void TForm4::updateChangeButtons() {
  // Qt invalidates the persistent indexes of removed rows before it emits rowsRemoved, so when
  // that signal leads here isValid() already tells whether the loaded row is gone.
  Button4->setEnabled(editedEnclosure_.isValid());
  Button5->setEnabled(editedWindow_.isValid());
}

void TForm4::Button2Click() {
  document_->pressed(refcalc::cli::Button::Button2);
  const refcalc::ui::WidgetFields input(this);
  ResultsPane results(Warnings);
  try {
    refcalc::ResultSheet sheet;
    refcalc::heatgain::pressHeatGain(input, results, &sheet);
    if (const refcalc::SheetRow *loss = sheet.find("heatgain.loss"))
      lastPress_ = refcalc::ui::HeatGainPress{loss->value,
                                              refcalc::textToFloat(Edit11->text().toStdString())};
  } catch (const refcalc::ConversionError &e) {
    refcalc::ui::showFailure(e);
    focusFailed(*this, e);
  } catch (const refcalc::UserError &e) {
    refcalc::ui::showFailure(e);
  }
}

void TForm4::N1Click() { deleteSelectedRow(ListView1); }
void TForm4::N2Click() { deleteSelectedRow(ListView2); }

void TForm4::N4Click() {
  // exec is modal and returns once the book is closed. The insulation book runs FormCreate when it
  // hides, so the picker is filled anew by then.
  if (Form7)
    Form7->exec();
}

void TForm4::N5Click() {
  if (Form8)
    Form8->exec();
}

void TForm4::N3Click() {
  if (QWidget *load = refcalc::ui::window(refcalc::ui::WindowName::Form9)) {
    load->show();
    load->raise();
    load->activateWindow();
  }
}

void TForm4::closeEvent(QCloseEvent *event) {
  // Asked before the base class sees the event: ignoring it and returning keeps the window open
  // with its contents.
  if (!document_->mayClose()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}
