#include "heatgain/ui/Unit4.h"

#include "app/Messages.h"
#include "calc/Errors.h"
#include "calc/FieldDefaults.h"
#include "heatgain/HeatGain.h"
#include "heatgain/ui/Unit5.h"
#include "materials/MaterialPickers.h"
#include "app/ProgramFolder.h"
#include "materials/ui/ReportList.h"
#include "materials/ui/Unit7.h"
#include "materials/ui/Unit8.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

TForm4 *Form4 = nullptr;

namespace {

const char *const kEnclosureTypes[] = {"Стена 1", "Стена 2",  "Стена 3",  "Стена 4",  "Пол",
                                       "Потолок", "Цоколь 1", "Цоколь 2", "Цоколь 3", "Цоколь 4"};

QStringList utf8List(std::initializer_list<const char *> texts) {
  QStringList list;
  for (const char *t : texts)
    list << QString::fromUtf8(t);
  return list;
}

QStringList enclosureTypes(int count) {
  QStringList list;
  for (int i = 0; i < count; ++i)
    list << QString::fromUtf8(kEnclosureTypes[i]);
  return list;
}

QComboBox *makePicker(QWidget *parent, const char *name, const QStringList &items) {
  auto *combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  return combo;
}

QLineEdit *makeEdit(QWidget *parent, const char *name) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFixedWidth(90);
  return edit;
}

// A caption left of its field, the caption being the field's buddy.
int labelNumber = 0;
void addRow(QGridLayout *grid, int row, const char *caption, QWidget *field) {
  auto *label = new QLabel(QString::fromUtf8(caption), grid->parentWidget());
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

// A layer panel: captions and fields one under another, the add button below the fields.
QGridLayout *makeLayerGrid(int captionWidth, std::initializer_list<LayerRow> rows,
                           QPushButton *add) {
  auto *grid = makeGrid(captionWidth);
  int row = 0;
  for (const LayerRow &r : rows)
    addRow(grid, row++, r.caption, r.field);
  grid->addWidget(add, row, 1, Qt::AlignLeft);
  return grid;
}

// Both layer lists begin with these columns; the hidden "огр" and "мат" carry the type and
// material numbers for the calculation.
std::vector<refcalc::ui::ListColumn>
layerColumns(std::initializer_list<refcalc::ui::ListColumn> more) {
  std::vector<refcalc::ui::ListColumn> columns = {
      {"Тип ограждения", 100}, {"Материал", 100}, {"Толщина", 75}, {"Ширина", 75},
      {"Высота", 75},          {"огр", 0},        {"мат", 0}};
  columns.insert(columns.end(), more);
  return columns;
}

std::vector<refcalc::heatgain::ListRow> listRows(const QTableWidget *list) {
  std::vector<refcalc::heatgain::ListRow> rows;
  for (int r = 0; r < list->rowCount(); ++r) {
    refcalc::heatgain::ListRow row;
    for (const QString &text : refcalc::ui::rowTexts(list, r))
      row.push_back(text.toStdString());
    rows.push_back(std::move(row));
  }
  return rows;
}

// The window's texts and rows as the calculation asks for them, read at the press.
class WindowInput : public refcalc::heatgain::HeatGainInput {
public:
  explicit WindowInput(const TForm4 *form) : form_(form) {}
  std::string text(const std::string &component) const override {
    const QString name = QString::fromStdString(component);
    if (auto *edit = form_->findChild<QLineEdit *>(name))
      return edit->text().toStdString();
    if (auto *combo = form_->findChild<QComboBox *>(name))
      return combo->currentText().toStdString();
    return {};
  }
  int itemIndex(const std::string &component) const override {
    if (auto *combo = form_->findChild<QComboBox *>(QString::fromStdString(component)))
      return combo->currentIndex();
    return -1;
  }
  std::vector<refcalc::heatgain::ListRow> rows(const std::string &list) const override {
    if (auto *table = form_->findChild<QTableWidget *>(QString::fromStdString(list)))
      return listRows(table);
    return {};
  }
  double layerConductivity(int materialNumber) const override {
    return refcalc::insulationLayerConductivity(refcalc::ui::dataFolder(), materialNumber);
  }

private:
  const TForm4 *form_;
};

class ResultsPane : public refcalc::heatgain::HeatGainOutput {
public:
  void showResults() override {
    if (!Form5)
      return;
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
  }
  void resultAdd(const std::string &line) override {
    if (Form5)
      Form5->Memo1->appendPlainText(QString::fromStdString(line));
  }
};

void deleteSelectedRow(QTableWidget *list) {
  const int row = refcalc::ui::selectedRow(list);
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
  ComboBox1 = makePicker(central, "ComboBox1", enclosureTypes(10));
  ComboBox2 = makePicker(central, "ComboBox2", {});
  ComboBox2->setFixedWidth(116);
  ComboBox2->view()->setMinimumWidth(240); // long material names show in full when open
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
  Button1 = new QPushButton(QStringLiteral("Добавить"), central);
  Button1->setObjectName(QStringLiteral("Button1"));

  constexpr int captionWidth = 156;
  auto *enclosure = makeLayerGrid(captionWidth,
                                  {{"Тип ограждения", ComboBox1},
                                   {"Материал ограждения", ComboBox2},
                                   {"Теплопроводность, Вт/м*K", Label25},
                                   {"Плотность, кг/м^3", Label26},
                                   {"Толщина, мм", Edit1},
                                   {"Ширина, мм", Edit2},
                                   {"Высота, мм", Edit3},
                                   {"Наружняя температура, С", Edit9}},
                                  Button1);

  ListView1 =
      refcalc::ui::makeReportList(central, "ListView1", layerColumns({{"Температура, С", 50}}));
  ListView1->setAccessibleName(QStringLiteral("Ограждения"));

  // Window layers.
  ComboBox3 = makePicker(central, "ComboBox3", enclosureTypes(10));
  ComboBox4 = makePicker(central, "ComboBox4", utf8List({"Стекло", "Воздух"}));
  Edit4 = makeEdit(central, "Edit4");
  Edit5 = makeEdit(central, "Edit5");
  Edit6 = makeEdit(central, "Edit6");
  Edit7 = makeEdit(central, "Edit7");
  Edit8 = makeEdit(central, "Edit8");
  Edit10 = makeEdit(central, "Edit10");
  Button3 = new QPushButton(QStringLiteral("Добавить"), central);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button1->setFixedWidth(90);
  Button3->setFixedWidth(90);

  auto *windows = makeLayerGrid(captionWidth,
                                {{"Тип ограждения", ComboBox3},
                                 {"Материал", ComboBox4},
                                 {"Толщина, мм", Edit4},
                                 {"Ширина, мм", Edit5},
                                 {"Высота, мм", Edit6},
                                 {"Коэф. остекления", Edit7},
                                 {"Кол-во окон", Edit8},
                                 {"Наружняя температура, С", Edit10}},
                                Button3);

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
  ComboBox5 = makePicker(door, "ComboBox5", utf8List({"Дерево", "Сталь"}));
  ComboBox5->setMinimumWidth(90);
  Edit15 = makeEdit(door, "Edit15");
  ComboBox6 = makePicker(door, "ComboBox6", enclosureTypes(4));
  ComboBox6->setMinimumWidth(90);
  auto *doorGrid = new QGridLayout(door);
  doorGrid->setHorizontalSpacing(8);
  doorGrid->setVerticalSpacing(4);
  auto *doorLeft = makeGrid();
  addRow(doorLeft, 0, "Толщина, мм", Edit12);
  addRow(doorLeft, 1, "Ширина, мм", Edit13);
  addRow(doorLeft, 2, "Высота, мм", Edit14);
  auto *doorRight = makeGrid();
  addRow(doorRight, 0, "Материал", ComboBox5);
  addRow(doorRight, 1, "Воздушный промежуток, мм", Edit15);
  addRow(doorRight, 2, "Месторасположение", ComboBox6);
  doorGrid->addLayout(doorLeft, 0, 0);
  doorGrid->addLayout(doorRight, 0, 1);

  // Inside temperature, infiltration and the calculation.
  Edit11 = makeEdit(central, "Edit11");
  Edit16 = makeEdit(central, "Edit16");
  Button2 = new QPushButton(QStringLiteral("Сопротивление"), central);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setMinimumWidth(120);
  auto *room = makeGrid();
  addRow(room, 0, "Температура внутри, С", Edit11);
  addRow(room, 1, "Коэф. инфильтрации", Edit16);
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
  const auto popUp = [](QWidget *owner, QMenu *menu) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint &at) { menu->popup(owner->mapToGlobal(at)); });
  };
  popUp(ListView1, PopupMenu1);
  popUp(ListView2, PopupMenu2);
  popUp(ComboBox2, PopupMenu3);

  QMenu *books = menuBar()->addMenu(QStringLiteral("Справочник"));
  N4 = books->addAction(QStringLiteral("Изоляторы"));
  N4->setObjectName(QStringLiteral("N4"));
  N5 = books->addAction(QStringLiteral("Материал теплообменника"));
  N5->setObjectName(QStringLiteral("N5"));

  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
  connect(N1, &QAction::triggered, this, &TForm4::N1Click);
  connect(N2, &QAction::triggered, this, &TForm4::N2Click);
  connect(N4, &QAction::triggered, this, &TForm4::N4Click);
  connect(N6, &QAction::triggered, this, &TForm4::N4Click);
  connect(N5, &QAction::triggered, this, &TForm4::N5Click);
  // Only the user's choice counts as a change; the program's own selections run the
  // change step themselves.
  connect(ComboBox2, &QComboBox::activated, this, &TForm4::ComboBox2Change);

  for (const refcalc::FieldDefault &field : refcalc::heatGainFieldDefaults())
    if (auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.component)))
      edit->setText(QString::fromUtf8(field.text));

  resize(790, 630);
  FormCreate();
}

TForm4::~TForm4() {
  try {
    refcalc::saveInsulationSelection(refcalc::ui::dataFolder(), ComboBox2->currentIndex());
  } catch (const refcalc::UserError &e) {
    refcalc::ui::showMessage(QString::fromUtf8(e.what()));
  }
  if (Form4 == this)
    Form4 = nullptr;
}

void TForm4::FormCreate() {
  refcalc::InsulationPickerFill fill;
  try {
    fill = refcalc::fillInsulationPicker(refcalc::ui::dataFolder());
  } catch (const refcalc::UserError &e) { // a book too large to read
    refcalc::ui::showMessage(QString::fromUtf8(e.what()));
    fill.items.clear();
    fill.index = -1;
  }
  QStringList items; // one insertion: a long book item by item takes seconds
  items.reserve(static_cast<qsizetype>(fill.items.size()));
  for (const std::string &name : fill.items)
    items.append(QString::fromStdString(name));
  ComboBox2->addItems(items);
  ComboBox2->setCurrentIndex(fill.index);
  ComboBox2Change();
}

void TForm4::ComboBox2Change() {
  refcalc::InsulationView view{"none", "0", "0"}; // as for a missing entry
  try {
    view = refcalc::showInsulation(refcalc::ui::dataFolder(), ComboBox2->currentIndex());
  } catch (const refcalc::UserError &) {
    // The book is too large to read; filling the picker has said so already.
  }
  Label25->setText(QString::fromStdString(view.conductivity));
  Label26->setText(QString::fromStdString(view.density));
  ComboBox2->setToolTip(QString::fromStdString(view.name));
}

void TForm4::Button1Click() {
  refcalc::ui::appendRow(ListView1,
                         {ComboBox1->currentText(), ComboBox2->currentText(), Edit1->text(),
                          Edit2->text(), Edit3->text(), QString::number(ComboBox1->currentIndex()),
                          QString::number(ComboBox2->currentIndex()), Edit9->text()});
}

void TForm4::Button3Click() {
  refcalc::ui::appendRow(ListView2,
                         {ComboBox3->currentText(), ComboBox4->currentText(), Edit4->text(),
                          Edit5->text(), Edit6->text(), QString::number(ComboBox3->currentIndex()),
                          QString::number(ComboBox4->currentIndex()), Edit8->text(), Edit7->text(),
                          Edit10->text()});
}

void TForm4::Button2Click() {
  const WindowInput input(this);
  ResultsPane results;
  try {
    refcalc::heatgain::Button2Click(input, results);
  } catch (const refcalc::UserError &e) {
    refcalc::ui::showMessage(QString::fromUtf8(e.what()));
  }
}

void TForm4::N1Click() { deleteSelectedRow(ListView1); }
void TForm4::N2Click() { deleteSelectedRow(ListView2); }

void TForm4::N4Click() {
  if (Form7)
    Form7->exec();
}

void TForm4::N5Click() {
  if (Form8)
    Form8->exec();
}
