#include "sweep/SweepForm.h"

#include "kit/FormWidgets.h"
#include "kit/Messages.h"
#include "kit/UnitLayout.h"
#include "kit/Mnemonics.h"
#include "kit/WindowIO.h"
#include "base/Format.h"
#include "calc/FluidProps.h"
#include "calc/PressMessages.h"
#include "calc/WindowDefinition.h"
#include "base/AtomicFile.h"
#include "plot/PlotExport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QAbstractItemView>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

using namespace refcalc;

namespace refcalc::ui {

// The table over the shown points: swept values, results, boxes, the two marks.
class SweepTableModel : public QAbstractTableModel {
public:
  explicit SweepTableModel(QObject *parent) : QAbstractTableModel(parent) {}

  void reset(const sweep::Request &request, const std::vector<sweep::Point> *points,
             QStringList headers) {
    beginResetModel();
    request_ = request;
    points_ = points;
    headers_ = std::move(headers);
    endResetModel();
  }

  int rowCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() || !points_ ? 0 : static_cast<int>(points_->size());
  }
  int columnCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
      return headers_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  QVariant data(const QModelIndex &index, int role) const override {
    if (!points_ || index.row() >= rowCount())
      return {};
    const sweep::Point &p = (*points_)[static_cast<std::size_t>(index.row())];
    if (role == Qt::BackgroundRole && p.clean())
      return QColor(220, 242, 220); // ran through without a box
    if (role != Qt::DisplayRole)
      return {};
    int column = index.column();
    if (!request_.refrigerants.empty()) {
      if (column == 0)
        return QString::fromStdString(request_.refrigerants.at(p.fluid));
      --column;
    }
    if (!request_.first.field.empty() || request_.refrigerants.empty()) {
      if (column == 0)
        return QString::fromStdString(sweep::fieldText(p.first));
      --column;
    }
    if (request_.second) {
      if (column == 0)
        return QString::fromStdString(sweep::fieldText(p.second));
      --column;
    }
    const int results = static_cast<int>(p.results.size());
    if (column < results) {
      const double v = p.results[static_cast<std::size_t>(column)];
      // Six digits for reading; the CSV keeps them all.
      return std::isnan(v) ? QString()
                           : QString::number(v, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    column -= results;
    if (column == 0) {
      QStringList boxes;
      for (const std::string &m : p.messages)
        boxes << QString::fromStdString(m);
      return boxes.join(QStringLiteral(" | "));
    }
    if (column == 1)
      return p.clean() ? QStringLiteral("✓") : QString();
    return p.passes ? QStringLiteral("да") : QStringLiteral("нет");
  }

private:
  sweep::Request request_;
  const std::vector<sweep::Point> *points_ = nullptr;
  QStringList headers_;
};

} // namespace refcalc::ui

namespace {

using refcalc::ui::form::button;
using refcalc::ui::form::caption;
using refcalc::ui::form::edit;

QString rowTitle(RowId row) {
  const SheetRowDefinition &d = sheetRowDefinition(row);
  return QString::fromUtf8(sweep::sectionCaption(d.section)) + QStringLiteral(": ") +
         QString::fromStdString(sweep::rowCaption(row));
}

UnitButton pressOf(int index) {
  return index == 1   ? UnitButton::Condenser
         : index == 2 ? UnitButton::Compressor
                      : UnitButton::Evaporator;
}

// The narrowest width at which `box` shows each of `texts` whole in its closed field (the
// style draws the text a pixel in from each side of that field).
int widthShowing(const QComboBox *box, const QStringList &texts) {
  int text = 0;
  for (const QString &t : texts)
    text = std::max(text, box->fontMetrics().horizontalAdvance(t) + 2);
  QStyleOptionComboBox option;
  option.initFrom(box);
  int width = text + 24;
  for (int pass = 0; pass < 4; ++pass) {
    option.rect = QRect(0, 0, width, box->sizeHint().height());
    const int room =
        box->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
            .width();
    if (room >= text)
      break;
    width += text - room;
  }
  return width;
}

double parsed(const QLineEdit *e, const QString &what) {
  const auto v = sweep::parseNumber(e->text().toStdString());
  if (!v)
    throw sweep::RequestError(
        (QStringLiteral("Значение «") + what + QStringLiteral("» — не число: ") + e->text())
            .toStdString());
  return *v;
}

// The three requirements as the window opens.
struct RequirementDefault {
  RowId row;
  int comparison; // 0: "не меньше", 1: "не больше"
  const char *bound;
  bool onForTheChain; // ticked while the press is the whole chain
};
constexpr RequirementDefault kRequirementDefaults[] = {
    {RowId::EvaporatorSuperheat, 0, unitBinding(&EvaporatorInputs::superheat).component, true},
    {RowId::CondenserSubcooling, 0, unitBinding(&CondenserInputs::subcoolingRequired).component,
     true},
    {RowId::CondenserSubcooling, 1, "15", false}};

} // namespace

TSweepForm::TSweepForm(QWidget *owner, Owner link)
    : QWidget(owner, Qt::Window), owner_(std::move(link)) {
  setObjectName(QStringLiteral("SweepForm"));
  setWindowTitle(QStringLiteral("Подбор параметров"));
  setFont(ui::windowFont());
  resize(1240, 760);
  move(40, 60);

  // What changes.
  auto *fields = new QGroupBox(QStringLiteral("Изменяемые поля"), this);
  auto *fieldGrid = new QGridLayout(fields);
  first_ = makeAxis("", QString::fromLatin1(unitBinding(&EvaporatorInputs::length).component),
                    QStringLiteral("500"), QStringLiteral("1200"), QStringLiteral("10"));
  second_ = makeAxis("2", QString::fromLatin1(unitBinding(&CondenserInputs::length).component),
                     QStringLiteral("600"), QStringLiteral("1400"), QStringLiteral("20"));
  secondOn_ = new QCheckBox(QStringLiteral("Второе поле (сетка)"), fields);
  secondOn_->setObjectName(QStringLiteral("SecondBox"));
  int row = 0;
  for (const AxisWidgets *a : {&first_, &second_}) {
    if (a == &second_)
      fieldGrid->addWidget(secondOn_, row, 0, 1, 7);
    else
      fieldGrid->addWidget(caption(fields, QStringLiteral("Поле"), a->field), row, 0, 1, 7);
    ++row;
    fieldGrid->addWidget(a->field, row, 0, 1, 7);
    ++row;
    fieldGrid->addWidget(caption(fields, QStringLiteral("от"), a->from), row, 0);
    fieldGrid->addWidget(a->from, row, 1);
    fieldGrid->addWidget(caption(fields, QStringLiteral("до"), a->to), row, 2);
    fieldGrid->addWidget(a->to, row, 3);
    fieldGrid->addWidget(a->kind, row, 4);
    fieldGrid->addWidget(a->step, row, 5);
    ++row;
    fieldGrid->addWidget(caption(fields, QStringLiteral("список"), a->list), row, 0);
    fieldGrid->addWidget(a->list, row, 1, 1, 5);
    ++row;
  }
  fieldGrid->setColumnStretch(6, 1);
  auto enableSecond = [this] {
    const bool on = secondOn_->isChecked();
    const bool list = second_.kind->currentIndex() == 2;
    second_.field->setEnabled(on);
    second_.kind->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{second_.from, second_.to, second_.step})
      w->setEnabled(on && !list);
    second_.list->setEnabled(on && list);
  };
  connect(secondOn_, &QCheckBox::toggled, this, enableSecond);
  enableSecond();

  // What runs and what is collected.
  auto *calc = new QGroupBox(QStringLiteral("Расчет"), this);
  auto *calcLayout = new QVBoxLayout(calc);
  press_ = new QComboBox(calc);
  press_->setObjectName(QStringLiteral("PressBox"));
  press_->addItems({QStringLiteral("Испаритель (вся цепочка)"), QStringLiteral("Конденсатор"),
                    QStringLiteral("Компрессор")});
  auto *pressLine = new QHBoxLayout;
  pressLine->addWidget(caption(calc, QStringLiteral("Кнопка"), press_));
  pressLine->addWidget(press_, 1);
  calcLayout->addLayout(pressLine);
  compare_ = new QCheckBox(QStringLiteral("Сравнить хладагенты"), calc);
  compare_->setObjectName(QStringLiteral("CompareBox"));
  fluids_ = new QListWidget(calc);
  fluids_->setObjectName(QStringLiteral("RefrigerantsList"));
  fluids_->setAccessibleName(QStringLiteral("Хладагенты для сравнения"));
  for (const RefrigerantChoice &c : refrigerantChoices()) {
    auto *item = new QListWidgetItem(QString::fromStdString(c.caption), fluids_);
    item->setData(Qt::UserRole, QString::fromStdString(c.id));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  fluids_->setMaximumHeight(110);
  fluidsAlone_ = new QCheckBox(QStringLiteral("Только хладагенты (поля окна как есть)"), calc);
  fluidsAlone_->setObjectName(QStringLiteral("FluidsAloneBox"));
  calcLayout->addWidget(compare_);
  calcLayout->addWidget(fluids_);
  calcLayout->addWidget(fluidsAlone_);
  results_ = new QListWidget(calc);
  results_->setObjectName(QStringLiteral("ResultsList"));
  // Long captions wrap instead of running past the list's edge.
  results_->setWordWrap(true);
  results_->setTextElideMode(Qt::ElideNone);
  results_->setUniformItemSizes(false);
  results_->setResizeMode(QListView::Adjust);
  results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  results_->setAccessibleName(QStringLiteral("Результаты для таблицы"));
  calcLayout->addWidget(caption(calc, QStringLiteral("Результаты"), results_));
  calcLayout->addWidget(results_, 1);

  // The search's criterion.
  auto *searchBox = new QGroupBox(QStringLiteral("Подбор"), this);
  auto *searchGrid = new QGridLayout(searchBox);
  criterion_ = new QComboBox(searchBox);
  criterion_->setObjectName(QStringLiteral("CriterionBox"));
  criterion_->addItem(QStringLiteral("Без сообщений"));
  for (const std::string &m : sweep::knownMessages())
    criterion_->addItem(QStringLiteral("Без «") + QString::fromStdString(m) + QStringLiteral("»"),
                        QString::fromStdString(m));
  searchGrid->addWidget(caption(searchBox, QStringLiteral("Условие"), criterion_), 0, 0);
  searchGrid->addWidget(criterion_, 0, 1, 1, 3);
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i + 1);
    RequirementWidgets r;
    r.on = new QCheckBox(QStringLiteral("и"), searchBox);
    r.on->setObjectName(QStringLiteral("Require") + n + QStringLiteral("Box"));
    r.row = new QComboBox(searchBox);
    r.row->setObjectName(QStringLiteral("Require") + n + QStringLiteral("Row"));
    r.comparison = new QComboBox(searchBox);
    r.comparison->setObjectName(QStringLiteral("Require") + n + QStringLiteral("Comparison"));
    r.comparison->addItems({QStringLiteral("не меньше"), QStringLiteral("не больше")});
    r.comparison->setCurrentIndex(kRequirementDefaults[i].comparison);
    r.bound = edit(searchBox, QStringLiteral("Require") + n + QStringLiteral("Bound"),
                   QString::fromLatin1(kRequirementDefaults[i].bound), 70);
    r.bound->setToolTip(QStringLiteral("Число или имя поля окна (Edit2)"));
    r.row->setAccessibleName(QStringLiteral("Требование ") + n);
    // Once the user touches a requirement, the requirements are his and no press changes
    // them.
    const auto chosen = [this] { requirementsChosen_ = true; };
    connect(r.on, &QCheckBox::clicked, this, chosen);
    connect(r.row, &QComboBox::activated, this, chosen);
    connect(r.comparison, &QComboBox::activated, this, chosen);
    connect(r.bound, &QLineEdit::textEdited, this, chosen);
    // The row's list takes a line of its own, wide enough for its longest item.
    searchGrid->addWidget(r.on, 1 + 2 * i, 0);
    searchGrid->addWidget(r.row, 1 + 2 * i, 1, 1, 3);
    searchGrid->addWidget(r.comparison, 2 + 2 * i, 1);
    searchGrid->addWidget(r.bound, 2 + 2 * i, 2);
    requirements_.push_back(r);
  }
  search_ = new QComboBox(searchBox);
  search_->setObjectName(QStringLiteral("SearchBox"));
  search_->addItems({QStringLiteral("наименьшее значение"), QStringLiteral("наибольшее значение")});
  resolution_ = edit(searchBox, QStringLiteral("ResolutionEdit"), QString(), 70);
  resolution_->setPlaceholderText(QStringLiteral("шаг / 100"));
  searchGrid->addWidget(caption(searchBox, QStringLiteral("Искать"), search_), 7, 0);
  searchGrid->addWidget(search_, 7, 1);
  searchGrid->addWidget(caption(searchBox, QStringLiteral("Точность"), resolution_), 7, 2);
  searchGrid->addWidget(resolution_, 7, 3);
  searchGrid->setColumnStretch(3, 1);

  // Buttons and progress.
  run_ = button(this, "RunButton", QStringLiteral("Рассчитать"));
  find_ = button(this, "FindButton", QStringLiteral("Подобрать"));
  cancel_ = button(this, "CancelButton", QStringLiteral("Отмена"));
  apply_ = button(this, "ApplyButton", QStringLiteral("Применить"));
  csvButton_ = button(this, "CsvButton", QStringLiteral("Сохранить CSV…"));
  copy_ = button(this, "CopyButton", QStringLiteral("Копировать"));
  csvStyle_ = new QComboBox(this);
  csvStyle_->setObjectName(QStringLiteral("CsvStyleBox"));
  csvStyle_->addItems({QStringLiteral("CSV: «;» и десятичная запятая"),
                       QStringLiteral("CSV: «,» и десятичная точка")});
  csvStyle_->setAccessibleName(QStringLiteral("Вид CSV"));
  cancel_->setEnabled(false);
  apply_->setEnabled(false);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProgressBar"));
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusLabel"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto *buttons = new QHBoxLayout;
  for (QWidget *w :
       std::initializer_list<QWidget *>{run_, find_, cancel_, apply_, csvButton_, copy_, csvStyle_})
    buttons->addWidget(w);
  buttons->addWidget(progress_, 1);

  // The table and the chart.
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("ResultsTable"));
  table_->setAccessibleName(QStringLiteral("Таблица подбора"));
  model_ = new ui::SweepTableModel(table_);
  table_->setModel(model_);
  table_->verticalHeader()->setDefaultSectionSize(18);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  chartRow_ = new QComboBox(this);
  chartRow_->setObjectName(QStringLiteral("ChartRowBox"));
  chartRow_->setAccessibleName(QStringLiteral("Величина на графике"));
  chart_ = new plot::PlotWidget(this);
  chart_->setObjectName(QStringLiteral("SweepChart"));
  chart_->setAccessibleName(QStringLiteral("График подбора"));
  chart_->setMinimumSize(360, 260);
  auto *chartPane = new QWidget(this);
  auto *chartLayout = new QVBoxLayout(chartPane);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  auto *chartLine = new QHBoxLayout;
  chartLine->addWidget(caption(chartPane, QStringLiteral("На графике"), chartRow_));
  chartLine->addWidget(chartRow_, 1);
  auto *savePicture = button(chartPane, "ChartSaveButton", QStringLiteral("Сохранить график…"));
  chartLine->addWidget(savePicture);
  connect(savePicture, &QPushButton::clicked, this, &TSweepForm::ChartSaveClick);
  chartLayout->addLayout(chartLine);
  chartLayout->addWidget(chart_, 1);
  auto *split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(table_);
  split->addWidget(chartPane);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  auto *top = new QHBoxLayout;
  top->addWidget(fields);
  top->addWidget(calc, 1);
  top->addWidget(searchBox);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  layout->addWidget(split, 1);
  fieldGrid->setRowStretch(row, 1);

  // Every drop-down list is as wide as its longest item, so that none is cut when chosen;
  // the chart's list and the requirements' take any row the presses can give.
  QStringList allRows{QStringLiteral("Карта: подходит / не подходит")};
  for (UnitButton b : {UnitButton::Evaporator, UnitButton::Condenser, UnitButton::Compressor})
    for (RowId row : sweep::rowsOf(b))
      allRows << rowTitle(row);
  for (QComboBox *box : findChildren<QComboBox *>()) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    QStringList texts = allRows;
    if (box != chartRow_ &&
        std::none_of(requirements_.begin(), requirements_.end(),
                     [box](const RequirementWidgets &r) { return r.row == box; }))
      texts.clear();
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    box->setMinimumWidth(widthShowing(box, texts));
  }
  widenDropDowns();

  connect(press_, &QComboBox::currentIndexChanged, this, &TSweepForm::pressChanged);
  auto enableFluids = [this, enableSecond] {
    const bool on = compare_->isChecked();
    fluids_->setEnabled(on);
    fluidsAlone_->setEnabled(on);
    const bool field = !(on && fluidsAlone_->isChecked());
    first_.field->setEnabled(field);
    first_.kind->setEnabled(field);
    const bool list = first_.kind->currentIndex() == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{first_.from, first_.to, first_.step})
      w->setEnabled(field && !list);
    first_.list->setEnabled(field && list);
    secondOn_->setEnabled(field);
    if (field)
      enableSecond();
    else
      for (QWidget *w : std::initializer_list<QWidget *>{second_.field, second_.kind, second_.from,
                                                         second_.to, second_.step, second_.list})
        w->setEnabled(false);
  };
  // The comparison collects what tells the fluids apart.
  connect(compare_, &QCheckBox::toggled, this, [this, enableFluids] {
    enableFluids();
    pressChanged();
  });
  connect(fluidsAlone_, &QCheckBox::toggled, this, enableFluids);
  enableFluids();
  connect(run_, &QPushButton::clicked, this, &TSweepForm::RunClick);
  connect(find_, &QPushButton::clicked, this, &TSweepForm::FindClick);
  connect(cancel_, &QPushButton::clicked, this, &TSweepForm::CancelClick);
  connect(apply_, &QPushButton::clicked, this, &TSweepForm::ApplyClick);
  connect(csvButton_, &QPushButton::clicked, this, &TSweepForm::CsvClick);
  connect(copy_, &QPushButton::clicked, this, &TSweepForm::CopyClick);
  connect(chartRow_, &QComboBox::currentIndexChanged, this, &TSweepForm::redrawChart);
  pressChanged();
  redrawChart();
  ui::keepMnemonics(this);
}

TSweepForm::~TSweepForm() {
  // The workers read this window's request and write its result: stop them first.
  if (control_)
    control_->cancel = true;
  if (worker_.joinable())
    worker_.join();
}

TSweepForm::AxisWidgets TSweepForm::makeAxis(const char *suffix, const QString &field,
                                             const QString &from, const QString &to,
                                             const QString &step) {
  const QString s = QString::fromLatin1(suffix);
  AxisWidgets a;
  a.field = new QComboBox(this);
  a.field->setObjectName(QStringLiteral("Field") + s + QStringLiteral("Box"));
  for (const sweep::SweepField &e : owner_.fields)
    a.field->addItem(QString::fromStdString(e.panel + ": " + e.caption + " (" + e.component + ")"),
                     QString::fromStdString(e.component));
  a.field->setCurrentIndex(std::max(a.field->findData(field), 0));
  a.kind = new QComboBox(this);
  a.kind->setObjectName(QStringLiteral("RangeKind") + s + QStringLiteral("Box"));
  a.kind->addItems(
      {QStringLiteral("шаг"), QStringLiteral("число точек"), QStringLiteral("список значений")});
  a.from = edit(this, QStringLiteral("From") + s + QStringLiteral("Edit"), from, 60);
  a.to = edit(this, QStringLiteral("To") + s + QStringLiteral("Edit"), to, 60);
  a.step = edit(this, QStringLiteral("Step") + s + QStringLiteral("Edit"), step, 60);
  a.list = new QLineEdit(this);
  a.list->setObjectName(QStringLiteral("List") + s + QStringLiteral("Edit"));
  a.list->setPlaceholderText(QStringLiteral("600; 650; 720"));
  a.list->setAccessibleName(QStringLiteral("Список значений"));
  a.list->setMinimumWidth(110);
  a.step->setAccessibleName(QStringLiteral("Шаг или число точек"));
  auto kindChanged = [a](int kind) {
    const bool list = kind == 2;
    const bool on = a.kind->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{a.from, a.to, a.step})
      w->setEnabled(on && !list);
    a.list->setEnabled(on && list);
  };
  connect(a.kind, &QComboBox::currentIndexChanged, this, kindChanged);
  kindChanged(0);
  return a;
}

void TSweepForm::widenDropDowns() {
  // A list narrower than its items still shows them whole when it drops down.
  for (QComboBox *box : findChildren<QComboBox *>())
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
}

void TSweepForm::pressChanged() {
  const UnitButton b = pressOf(press_->currentIndex());
  const std::vector<RowId> chosen =
      compare_->isChecked() ? sweep::fluidComparisonResults(b) : sweep::defaultResults(b);
  results_->clear();
  for (std::size_t i = 0; i < requirements_.size(); ++i) {
    const RequirementWidgets &r = requirements_[i];
    const QVariant keep = requirementsChosen_
                              ? r.row->currentData()
                              : QVariant(static_cast<int>(kRequirementDefaults[i].row));
    r.row->clear();
    for (RowId row : sweep::rowsOf(b))
      r.row->addItem(rowTitle(row), static_cast<int>(row));
    r.row->setCurrentIndex(std::max(r.row->findData(keep), 0));
    // A run of the whole chain that ends without a box may still miss the superheat and
    // subcooling the window asks for: the search requires them unless the user says not.
    if (!requirementsChosen_)
      r.on->setChecked(b == UnitButton::Evaporator && kRequirementDefaults[i].onForTheChain);
  }
  for (RowId row : sweep::rowsOf(b)) {
    auto *item = new QListWidgetItem(rowTitle(row), results_);
    item->setData(Qt::UserRole, static_cast<int>(row));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(
        std::find(chosen.begin(), chosen.end(), row) != chosen.end() ? Qt::Checked : Qt::Unchecked);
  }
  widenDropDowns();
}

sweep::Axis TSweepForm::readAxis(const AxisWidgets &a) const {
  const std::string field = a.field->currentData().toString().toStdString();
  switch (a.kind->currentIndex()) {
  case 1: {
    const double count = parsed(a.step, QStringLiteral("число точек"));
    if (count != std::floor(count) || count < 1 || count > double(sweep::kMaxPoints))
      throw sweep::RequestError("Число точек должно быть целым, от 1 до " +
                                formatInteger(static_cast<long long>(sweep::kMaxPoints)));
    return sweep::pointsAxis(field, parsed(a.from, QStringLiteral("от")),
                             parsed(a.to, QStringLiteral("до")), roundToInt64(count));
  }
  case 2: {
    std::vector<std::string> texts;
    for (const QString &t : a.list->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (!t.trimmed().isEmpty())
        texts.push_back(t.trimmed().toStdString());
    return sweep::listAxis(field, texts);
  }
  default:
    return sweep::rangeAxis(field, parsed(a.from, QStringLiteral("от")),
                            parsed(a.to, QStringLiteral("до")),
                            parsed(a.step, QStringLiteral("шаг")));
  }
}

sweep::Request TSweepForm::readRequest(sweep::SearchMode mode) const {
  sweep::Request r;
  r.carrier = owner_.carrier;
  r.button = pressOf(press_->currentIndex());
  if (compare_->isChecked()) {
    for (int i = 0; i < fluids_->count(); ++i)
      if (fluids_->item(i)->checkState() == Qt::Checked)
        r.refrigerants.push_back(fluids_->item(i)->data(Qt::UserRole).toString().toStdString());
    if (r.refrigerants.empty())
      throw sweep::RequestError("Отметьте хладагенты для сравнения");
  }
  const bool alone = compare_->isChecked() && fluidsAlone_->isChecked();
  if (!alone) {
    r.first = readAxis(first_);
    if (secondOn_->isChecked())
      r.second = readAxis(second_);
  }
  for (int i = 0; i < results_->count(); ++i)
    if (results_->item(i)->checkState() == Qt::Checked)
      r.results.push_back(static_cast<RowId>(results_->item(i)->data(Qt::UserRole).toInt()));
  if (criterion_->currentIndex() > 0)
    r.forbiddenMessages.push_back(criterion_->currentData().toString().toStdString());
  for (const RequirementWidgets &w : requirements_) {
    if (!w.on->isChecked())
      continue;
    sweep::Requirement q;
    q.row = static_cast<RowId>(w.row->currentData().toInt());
    q.comparison =
        w.comparison->currentIndex() == 1 ? sweep::Comparison::AtMost : sweep::Comparison::AtLeast;
    const std::string bound = w.bound->text().trimmed().toStdString();
    if (const auto v = sweep::parseNumber(bound))
      q.bound = *v;
    else
      q.boundField = bound;
    r.requirements.push_back(q);
  }
  r.search = mode;
  if (mode != sweep::SearchMode::None && !resolution_->text().trimmed().isEmpty()) {
    r.resolution = parsed(resolution_, QStringLiteral("точность"));
    if (!(r.resolution > 0))
      throw sweep::RequestError("Точность подбора должна быть положительным числом");
  }
  sweep::checkRequest(r);
  return r;
}

void TSweepForm::RunClick() { start(sweep::SearchMode::None); }

void TSweepForm::FindClick() {
  start(search_->currentIndex() == 1 ? sweep::SearchMode::Largest : sweep::SearchMode::Smallest);
}

void TSweepForm::start(sweep::SearchMode mode) {
  if (running())
    return;
  sweep::Request request;
  try {
    request = readRequest(mode);
  } catch (const sweep::RequestError &e) {
    ui::showMessage(QString::fromStdString(e.what()));
    return;
  }
  // The window's other inputs as they stand now; it may change while the run goes on.
  MapFields base = owner_.snapshot();
  request_ = request;
  control_ = std::make_shared<sweep::Control>();
  auto permille = std::make_shared<std::atomic<int>>(0);
  control_->progress = [this, permille](std::size_t done, std::size_t total) {
    const int now = total ? static_cast<int>(done * 1000 / total) : 0;
    if (permille->exchange(now) != now)
      QMetaObject::invokeMethod(
          this, [this, now] { progress_->setValue(now); }, Qt::QueuedConnection);
  };
  progress_->setValue(0);
  status_->setText(QStringLiteral("Идет расчет…"));
  for (QWidget *w : std::initializer_list<QWidget *>{run_, find_, apply_})
    w->setEnabled(false);
  cancel_->setEnabled(true);

  auto result = std::make_shared<sweep::Result>();
  worker_ = std::thread([this, request, base = std::move(base), control = control_, result] {
    QString error;
    try {
      *result = sweep::run(request, base, *control);
    } catch (const std::exception &e) {
      error = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(
        this, [this, result, error] { finished(result, error); }, Qt::QueuedConnection);
  });
}

void TSweepForm::finished(std::shared_ptr<sweep::Result> result, const QString &error) {
  if (worker_.joinable())
    worker_.join();
  result_ = std::move(*result);
  for (QWidget *w : std::initializer_list<QWidget *>{run_, find_})
    w->setEnabled(true);
  cancel_->setEnabled(false);
  apply_->setEnabled(result_.found.has_value());
  progress_->setValue(result_.cancelled ? progress_->value() : 1000);

  std::size_t done = 0;
  for (const sweep::Point &p : result_.points)
    done += p.done;
  QString text;
  if (!error.isEmpty())
    text = QStringLiteral("Ошибка расчета: ") + error;
  else if (result_.cancelled)
    text = QStringLiteral("Отменено: рассчитано точек ") + QString::number(done) +
           QStringLiteral(" из ") + QString::number(result_.points.size());
  else if (request_.search == sweep::SearchMode::None)
    text = QStringLiteral("Рассчитано точек: ") + QString::number(done);
  else if (!request_.refrigerants.empty()) {
    // One answer per fluid: "R22: Edit4 = 640; R134a: нет решения".
    QStringList answers;
    for (std::size_t f = 0; f < request_.refrigerants.size(); ++f) {
      QString a = QString::fromStdString(request_.refrigerants[f]) + QStringLiteral(": ");
      const auto &found = f < result_.foundByFluid.size() ? result_.foundByFluid[f] : std::nullopt;
      if (!found)
        a += QStringLiteral("нет решения");
      else {
        a += QString::fromStdString(request_.first.field) + QStringLiteral(" = ") +
             QString::fromStdString(sweep::fieldText(found->first));
        if (request_.second)
          a += QStringLiteral(", ") + QString::fromStdString(request_.second->field) +
               QStringLiteral(" = ") + QString::fromStdString(sweep::fieldText(found->second));
      }
      answers << a;
    }
    text = QStringLiteral("Найдено: ") + answers.join(QStringLiteral("; "));
  } else if (!result_.found)
    text = QStringLiteral("Нет решения в заданном диапазоне");
  else {
    text = QStringLiteral("Найдено: ") + QString::fromStdString(request_.first.field) +
           QStringLiteral(" = ") + QString::fromStdString(sweep::fieldText(result_.found->first));
    if (request_.second)
      text += QStringLiteral(", ") + QString::fromStdString(request_.second->field) +
              QStringLiteral(" = ") +
              QString::fromStdString(sweep::fieldText(result_.found->second));
  }
  status_->setText(text);
  showPoints();
}

QString TSweepForm::fieldCaption(const std::string &field) const {
  for (const sweep::SweepField &e : owner_.fields)
    if (e.component == field)
      return QString::fromStdString(e.panel + ": " + e.caption);
  return QString::fromStdString(field);
}

QString TSweepForm::fluidName(const sweep::Point &p) const {
  return p.fluid < request_.refrigerants.size()
             ? QString::fromStdString(request_.refrigerants[p.fluid])
             : QString();
}

std::vector<std::string> TSweepForm::csvHeader() const {
  std::vector<std::string> header;
  if (!request_.refrigerants.empty())
    header.push_back("Хладагент");
  if (fieldSwept() || request_.refrigerants.empty())
    header.push_back(fieldCaption(request_.first.field).toStdString() + " (" +
                     request_.first.field + ")");
  if (request_.second)
    header.push_back(fieldCaption(request_.second->field).toStdString() + " (" +
                     request_.second->field + ")");
  for (RowId row : request_.results)
    header.push_back(rowTitle(row).toStdString());
  header.push_back("Сообщения");
  header.push_back("Подходит");
  return header;
}

void TSweepForm::showPoints() {
  shown_.clear();
  for (const sweep::Point &p : result_.points)
    if (p.done)
      shown_.push_back(p);
  if (!request_.second && !result_.refinement.empty()) {
    for (const sweep::Point &p : result_.refinement)
      if (p.done)
        shown_.push_back(p);
    // Each fluid's points together, as the scan gave them.
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](const sweep::Point &a, const sweep::Point &b) {
                       return a.fluid != b.fluid ? a.fluid < b.fluid : a.first < b.first;
                     });
  }
  QStringList headers;
  for (const std::string &h : csvHeader())
    headers << QString::fromStdString(h);
  headers.insert(headers.size() - 1, QStringLiteral("Без сообщений"));
  model_->reset(request_, &shown_, headers);
  table_->resizeColumnsToContents();
  const sweep::Point *answer = result_.found ? &*result_.found : nullptr;
  for (const auto &found : result_.foundByFluid)
    if (!answer && found)
      answer = &*found; // the first fluid's answer that there is
  if (!answer)
    table_->scrollToTop(); // a new table, not where the last one's answer stood
  if (answer)
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (shown_[i].fluid == answer->fluid && shown_[i].first == answer->first &&
          (!request_.second || shown_[i].second == answer->second)) {
        table_->selectRow(static_cast<int>(i));
        table_->scrollTo(model_->index(static_cast<int>(i), 0));
        break;
      }

  const QVariant keep = chartRow_->currentData();
  const bool hadMap = chartRow_->findData(kMapItem) >= 0;
  const QSignalBlocker block(chartRow_);
  chartRow_->clear();
  // With two fields the grid's pass/fail map comes first, and a grid's first run shows
  // it whatever a run of one field showed before; fluids compared on a grid would stand
  // on one another there, so they get their lines instead.
  const bool map = request_.second && request_.refrigerants.empty();
  if (map)
    chartRow_->addItem(QStringLiteral("Карта: подходит / не подходит"), kMapItem);
  for (RowId row : request_.results)
    chartRow_->addItem(rowTitle(row), static_cast<int>(row));
  chartRow_->setCurrentIndex(map && !hadMap ? 0 : std::max(chartRow_->findData(keep), 0));
  widenDropDowns();
  redrawChart();
}

// The grid of two fields: each pair a marker, filled where it passes, the answer in red.
plot::Plot TSweepForm::passMap() const {
  plot::Plot p;
  const double inf = std::numeric_limits<double>::infinity();
  double x0 = inf, x1 = -inf, y0 = inf, y1 = -inf;
  const bool each = shown_.size() <= kMapMarkers;
  for (const sweep::Point &q : shown_) {
    x0 = std::min(x0, q.first);
    x1 = std::max(x1, q.first);
    y0 = std::min(y0, q.second);
    y1 = std::max(y1, q.second);
    if (!each && !q.passes)
      continue;
    plot::Marker m;
    m.at = {q.first, q.second};
    m.colour = q.passes ? QColor(0, 160, 60) : QColor(150, 150, 150);
    m.hollow = !q.passes;
    m.radius = q.passes ? 3.5 : 2.5;
    p.markers.push_back(m);
    if (p.markers.size() >= kMapMarkers)
      break;
  }
  if (result_.found) {
    plot::Marker m;
    m.at = {result_.found->first, result_.found->second};
    m.colour = QColor(210, 30, 30);
    m.radius = 5;
    // Named in the title: a label beside it would stand on the neighbouring pairs.
    p.markers.push_back(m);
  }
  if (!(x0 < x1)) {
    x0 -= 1;
    x1 += 1;
  }
  if (!(y0 < y1)) {
    y0 -= 1;
    y1 += 1;
  }
  p.x = plot::Axis(plot::Scale::Linear, fieldCaption(request_.first.field), {x0, x1});
  p.x.setRange(p.x.padded(x0, x1, 0.04));
  p.y = plot::Axis(plot::Scale::Linear, fieldCaption(request_.second->field), {y0, y1});
  p.y.setRange(p.y.padded(y0, y1, 0.06));
  p.title = result_.found ? QStringLiteral("Зеленым — подходящие пары, красным — найденная")
                          : QStringLiteral("Зеленым — подходящие пары");
  return p;
}

void TSweepForm::redrawChart() {
  if (request_.second && request_.refrigerants.empty() && !shown_.empty() &&
      chartRow_->currentData().toInt() == kMapItem) {
    chart_->setPlot(passMap());
    return;
  }
  plot::Plot p;
  const auto chosen = std::find(request_.results.begin(), request_.results.end(),
                                static_cast<RowId>(chartRow_->currentData().toInt()));
  const int column = chartRow_->count() == 0 || chosen == request_.results.end()
                         ? -1
                         : static_cast<int>(chosen - request_.results.begin());
  const bool alone = !fieldSwept() && !request_.refrigerants.empty();
  const QString xTitle = alone                          ? QStringLiteral("Хладагент")
                         : request_.first.field.empty() ? QString()
                                                        : fieldCaption(request_.first.field);
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  if (column >= 0 && column < static_cast<int>(request_.results.size())) {
    // One line per fluid and value of the second field; a point the press did not reach
    // breaks it. Fluids alone: one marker each, named, side by side.
    std::vector<std::pair<std::size_t, double>> groups;
    for (const sweep::Point &q : shown_)
      if (std::find(groups.begin(), groups.end(), std::pair{q.fluid, q.second}) == groups.end())
        groups.emplace_back(q.fluid, q.second);
    const QColor colours[] = {QColor(30, 90, 200), QColor(200, 80, 30), QColor(120, 60, 160),
                              QColor(20, 140, 140), QColor(150, 120, 20)};
    const bool markEach = shown_.size() <= 600;
    for (std::size_t s = 0; s < groups.size(); ++s) {
      plot::Series line;
      line.pen = QPen(colours[s % 5], 1.5);
      plot::Series passing;
      passing.pen = QPen(QColor(0, 160, 60), 4);
      for (const sweep::Point &q : shown_) {
        if (std::pair{q.fluid, q.second} != groups[s])
          continue;
        const double y = q.results[static_cast<std::size_t>(column)];
        const double x = alone ? static_cast<double>(q.fluid + 1) : q.first;
        if (alone) {
          if (std::isfinite(y)) {
            plot::Marker m;
            m.at = {x, y};
            m.colour = q.passes ? QColor(0, 160, 60) : colours[s % 5];
            m.radius = 5;
            m.label = fluidName(q);
            p.markers.push_back(m);
          }
        } else {
          line.points.emplace_back(x, y);
          passing.points.emplace_back(x, q.passes ? y : std::numeric_limits<double>::quiet_NaN());
        }
        if (std::isfinite(y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
          if (q.passes && markEach && !alone) {
            plot::Marker m;
            m.at = {x, y};
            m.colour = QColor(0, 160, 60);
            m.radius = 3.5;
            p.markers.push_back(m);
          }
        }
      }
      if (alone)
        continue;
      QStringList legend;
      if (!request_.refrigerants.empty())
        legend << QString::fromStdString(request_.refrigerants.at(groups[s].first));
      if (request_.second && groups.size() <= 8)
        legend << QString::fromStdString(request_.second->field) + QStringLiteral(" = ") +
                      QString::fromStdString(sweep::fieldText(groups[s].second));
      if (groups.size() <= 12)
        line.legend = legend.join(QStringLiteral(", "));
      p.series.push_back(std::move(line));
      if (!markEach)
        p.series.push_back(std::move(passing));
    }
  }
  if (!(x0 <= x1)) {
    x0 = 0;
    x1 = 1;
    y0 = 0;
    y1 = 1;
  }
  if (x0 == x1) {
    x0 -= 1;
    x1 += 1;
  }
  if (y0 == y1) {
    y0 -= std::max(1.0, std::abs(y0) * 0.1);
    y1 += std::max(1.0, std::abs(y1) * 0.1);
  }
  p.x = plot::Axis(plot::Scale::Linear, xTitle, {x0, x1});
  p.x.setRange(p.x.padded(x0, x1, 0.03));
  p.y = plot::Axis(plot::Scale::Linear, chartRow_->currentText(), {y0, y1});
  p.y.setRange(p.y.padded(y0, y1, 0.08));
  if (!shown_.empty())
    p.title = QStringLiteral("Зеленым — точки, удовлетворяющие условию подбора");
  chart_->setPlot(std::move(p));
}

void TSweepForm::CancelClick() {
  if (control_)
    control_->cancel = true;
}

void TSweepForm::ApplyClick() {
  if (!result_.found || !owner_.setField)
    return;
  owner_.setField(QString::fromStdString(request_.first.field),
                  QString::fromStdString(sweep::fieldText(result_.found->first)));
  if (request_.second)
    owner_.setField(QString::fromStdString(request_.second->field),
                    QString::fromStdString(sweep::fieldText(result_.found->second)));
}

std::string TSweepForm::csvBytes() const {
  const auto style = csvStyle_->currentIndex() == 1 ? sweep::CsvStyle::CommaPoint
                                                    : sweep::CsvStyle::SemicolonComma;
  return sweep::csvText(request_, shown_, style, csvHeader());
}

QString TSweepForm::csv() const {
  // The byte-order mark is for files; pasted text goes without it.
  const std::string bytes = csvBytes();
  const std::size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  return QString::fromUtf8(bytes.data() + mark, static_cast<qsizetype>(bytes.size() - mark));
}

bool TSweepForm::saveCsv(const QString &path) {
  // Written whole to a temporary file beside the target, then renamed over it.
  std::string error;
  if (!writeWholeFile(path.toStdString(), csvBytes(), &error)) {
    ui::showError(QString::fromStdString(error));
    return false;
  }
  return true;
}

void TSweepForm::CsvClick() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить таблицу"),
                                                    QStringLiteral("подбор.csv"),
                                                    QStringLiteral("Таблицы CSV (*.csv)"));
  if (!path.isEmpty())
    saveCsv(path);
}

bool TSweepForm::savePicture(const QString &path) {
  const auto format = plot::pictureFormatOf(path);
  if (!format) {
    ui::showMessage(QStringLiteral("Рисунок сохраняется в PNG, SVG или PDF: ") + path);
    return false;
  }
  const plot::Plot chart = chart_->plot();
  QString error;
  if (!plot::writePicture(
          path, *format, QSize(1200, 800),
          [&chart](QPainter &painter, const QRectF &canvas) { chart.paint(painter, canvas); },
          error, 2.0)) {
    ui::showError(error);
    return false;
  }
  return true;
}

void TSweepForm::ChartSaveClick() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить график"),
                                                    QStringLiteral("подбор.png"),
                                                    QStringLiteral("Рисунки (*.png *.svg *.pdf)"));
  if (!path.isEmpty())
    savePicture(path);
}

void TSweepForm::CopyClick() { QApplication::clipboard()->setText(csv()); }

namespace refcalc::ui {

TSweepForm::Owner sweepOwner(QWidget *window, Carrier carrier, const double &evaporatorConductivity,
                             const double &condenserConductivity) {
  TSweepForm::Owner o;
  o.carrier = carrier;
  o.fields = sweep::sweepFields(carrier);
  o.snapshot = [window, carrier, &evaporatorConductivity, &condenserConductivity] {
    const WidgetFields live(*window, evaporatorConductivity, condenserConductivity);
    return sweep::snapshotFields(live, carrier);
  };
  o.setField = [window](const QString &field, const QString &text) {
    if (auto *edit = window->findChild<QLineEdit *>(field))
      edit->setText(text);
  };
  return o;
}

void SweepLink::open() {
  if (!form_)
    form_ = new TSweepForm(owner_, describe_());
  form_->show();
  form_->raise();
  form_->activateWindow();
}

} // namespace refcalc::ui
