#include "fluids/ui/FluidsForm.h"

#include "base/AtomicFile.h"
#include "base/Convert.h"
#include "fluids/Transport.h"
#include "kit/FormWidgets.h"
#include "kit/KeyFilter.h"
#include "kit/Messages.h"
#include "kit/Mnemonics.h"
#include "kit/UnitLayout.h"
#include "kit/WindowRef.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace fl = refcalc::fluids;

namespace {

constinit refcalc::ui::WindowRef<TFluidsForm> FluidsForm{refcalc::ui::WindowName::FluidsForm};

constexpr double kelvin0 = 273.15;

// A number as the program's fields show it: decimal comma, `digits` significant digits.
QString number(double v, int digits = 6) {
  if (std::isnan(v))
    return QStringLiteral("—");
  QString text = QString::number(v, 'g', digits);
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  text.replace(QLatin1Char('-'), QChar(0x2212));
  return text;
}

// A temperature in °C to hundredths, without trailing zeros.
QString celsius(double t) {
  if (std::isnan(t))
    return QStringLiteral("—");
  QString text = QString::number(std::round(t * 100) / 100, 'f', 2);
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.')))
    text.chop(1);
  if (text == QStringLiteral("-0"))
    text = QStringLiteral("0");
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  text.replace(QLatin1Char('-'), QChar(0x2212));
  return text;
}

std::optional<double> valueOf(const QLineEdit *edit) {
  QString text = edit->text();
  text.replace(QChar(0x2212), QLatin1Char('-'));
  return refcalc::tryTextToFloat(text.toStdString());
}

using refcalc::ui::form::button;
using refcalc::ui::form::caption;
using refcalc::ui::form::edit;

const QStringList &tableHeader() {
  static const QStringList header = {
      QStringLiteral("t, °C"),           QStringLiteral("p, бар"),
      QStringLiteral("ρ′, кг/м³"),       QStringLiteral("ρ″, кг/м³"),
      QStringLiteral("h′, кДж/кг"),      QStringLiteral("h″, кДж/кг"),
      QStringLiteral("r, кДж/кг"),       QStringLiteral("s′, кДж/(кг·К)"),
      QStringLiteral("s″, кДж/(кг·К)"),  QStringLiteral("cp′, кДж/(кг·К)"),
      QStringLiteral("cp″, кДж/(кг·К)"), QStringLiteral("μ′, мкПа·с"),
      QStringLiteral("μ″, мкПа·с"),      QStringLiteral("λ′, мВт/(м·К)"),
      QStringLiteral("λ″, мВт/(м·К)")};
  return header;
}

// A blend's table: t is the dew point, the bubble temperature at its pressure beside it.
QStringList tableHeaderFor(bool blend) {
  QStringList header = tableHeader();
  if (blend) {
    header[0] = QStringLiteral("t росы, °C");
    header.insert(1, QStringLiteral("t кипения, °C"));
  }
  return header;
}

const QStringList &stateNames() {
  static const QStringList names = {QStringLiteral("Состояние"),
                                    QStringLiteral("t, °C"),
                                    QStringLiteral("p, бар"),
                                    QStringLiteral("ρ, кг/м³"),
                                    QStringLiteral("h, кДж/кг"),
                                    QStringLiteral("s, кДж/(кг·К)"),
                                    QStringLiteral("x (степень сухости)"),
                                    QStringLiteral("cp, кДж/(кг·К)"),
                                    QStringLiteral("cv, кДж/(кг·К)"),
                                    QStringLiteral("w (скорость звука), м/с"),
                                    QStringLiteral("μ (вязкость), мкПа·с"),
                                    QStringLiteral("λ (теплопроводность), мВт/(м·К)")};
  return names;
}

QString phaseName(fl::State::Phase phase) {
  switch (phase) {
  case fl::State::Phase::liquid:
    return QStringLiteral("жидкость");
  case fl::State::Phase::vapour:
    return QStringLiteral("пар");
  case fl::State::Phase::twoPhase:
    return QStringLiteral("влажный пар");
  case fl::State::Phase::supercritical:
    return QStringLiteral("сверхкритическое");
  }
  return QString();
}

QString rangeText(const fl::Fluid &f) {
  const fl::FluidInfo &i = f.info();
  const fl::TemperatureRange line = fl::saturationRange(f);
  return QStringLiteral("Область уравнения: t от %1 до %2 °C, p до %3 бар; "
                        "линия насыщения от %4 до %5 °C")
      .arg(celsius(i.Tmin - kelvin0), celsius(i.Tmax - kelvin0), number(i.pmax / 1e5, 4),
           celsius(line.from), celsius(line.to));
}

QComboBox *inputKinds(QWidget *parent, const char *name, int current) {
  auto *box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItem(QStringLiteral("t, °C"), int(fl::Input::t));
  box->addItem(QStringLiteral("p, бар"), int(fl::Input::p));
  box->addItem(QStringLiteral("h, кДж/кг"), int(fl::Input::h));
  box->addItem(QStringLiteral("s, кДж/(кг·К)"), int(fl::Input::s));
  box->addItem(QStringLiteral("x (0…1)"), int(fl::Input::x));
  box->setCurrentIndex(current);
  return box;
}

} // namespace

TFluidsForm::TFluidsForm(QWidget *parent) : QWidget(parent, Qt::Window) {
  FluidsForm = this;
  setObjectName(QStringLiteral("FluidsForm"));
  setWindowTitle(QStringLiteral("Свойства хладагентов"));
  setFont(refcalc::ui::windowFont());

  fluidBox_ = new QComboBox(this);
  fluidBox_->setObjectName(QStringLiteral("FluidBox"));
  for (const fl::Fluid *f : fl::all())
    fluidBox_->addItem(QString::fromStdString(f->info().name));
  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("InfoLabel"));
  info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  info_->setWordWrap(true);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto *top = new QHBoxLayout;
  top->addWidget(caption(this, QStringLiteral("&Хладагент"), fluidBox_));
  top->addWidget(fluidBox_);
  top->addStretch(1);
  auto *dataBox = new QGroupBox(QStringLiteral("Данные"), this);
  auto *dataLayout = new QVBoxLayout(dataBox);
  dataLayout->addWidget(info_);

  // The saturation table.
  auto *tablePage = new QWidget;
  from_ = edit(tablePage, "FromEdit", QStringLiteral("-40"));
  to_ = edit(tablePage, "ToEdit", QStringLiteral("40"));
  step_ = edit(tablePage, "StepEdit", QStringLiteral("5"));
  tableButton_ = button(tablePage, "TableButton", QStringLiteral("&Рассчитать"));
  auto *range = new QHBoxLayout;
  range->addWidget(caption(tablePage, QStringLiteral("t &от"), from_));
  range->addWidget(from_);
  range->addWidget(caption(tablePage, QStringLiteral("&до"), to_));
  range->addWidget(to_);
  range->addWidget(caption(tablePage, QStringLiteral("&шаг"), step_));
  range->addWidget(step_);
  range->addWidget(new QLabel(QStringLiteral("°C"), tablePage));
  range->addWidget(tableButton_);
  range->addStretch(1);
  table_ = new QTableWidget(0, int(tableHeader().size()), tablePage);
  table_->setObjectName(QStringLiteral("SaturationTable"));
  table_->setHorizontalHeaderLabels(tableHeader());
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Rows as high as the text, so a table of forty degrees by five fits the window.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  csvStyle_ = new QComboBox(tablePage);
  csvStyle_->setObjectName(QStringLiteral("CsvStyleBox"));
  csvStyle_->addItems({QStringLiteral("CSV: «;» и десятичная запятая"),
                       QStringLiteral("CSV: «,» и десятичная точка")});
  csvStyle_->setAccessibleName(QStringLiteral("Вид CSV"));
  csvButton_ = button(tablePage, "CsvButton", QStringLiteral("&Сохранить CSV…"));
  copyButton_ = button(tablePage, "CopyButton", QStringLiteral("&Копировать"));
  auto *exportRow = new QHBoxLayout;
  exportRow->addWidget(csvStyle_);
  exportRow->addWidget(csvButton_);
  exportRow->addWidget(copyButton_);
  exportRow->addStretch(1);
  auto *tableLayout = new QVBoxLayout(tablePage);
  tableLayout->addLayout(range);
  tableLayout->addWidget(table_, 1);
  tableLayout->addLayout(exportRow);

  // One state from two inputs.
  auto *statePage = new QWidget;
  firstKind_ = inputKinds(statePage, "FirstKindBox", 0);
  secondKind_ = inputKinds(statePage, "SecondKindBox", 1);
  firstKind_->setAccessibleName(QStringLiteral("Первая величина"));
  secondKind_->setAccessibleName(QStringLiteral("Вторая величина"));
  firstValue_ = edit(statePage, "FirstEdit", QStringLiteral("0"), 90);
  secondValue_ = edit(statePage, "SecondEdit", QStringLiteral("1"), 90);
  stateButton_ = button(statePage, "StateButton", QStringLiteral("&Найти"));
  stateCopyButton_ = button(statePage, "StateCopyButton", QStringLiteral("Ко&пировать"));
  auto *inputs = new QGridLayout;
  inputs->addWidget(firstKind_, 0, 0);
  inputs->addWidget(firstValue_, 0, 1);
  inputs->addWidget(secondKind_, 1, 0);
  inputs->addWidget(secondValue_, 1, 1);
  inputs->addWidget(stateButton_, 0, 2);
  inputs->addWidget(stateCopyButton_, 1, 2);
  inputs->setColumnStretch(3, 1);
  state_ = new QTableWidget(int(stateNames().size()), 2, statePage);
  state_->setObjectName(QStringLiteral("StateTable"));
  state_->setHorizontalHeaderLabels({QStringLiteral("Величина"), QStringLiteral("Значение")});
  state_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  state_->verticalHeader()->hide();
  state_->verticalHeader()->setDefaultSectionSize(state_->fontMetrics().height() + 6);
  state_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  state_->horizontalHeader()->setStretchLastSection(true);
  for (int i = 0; i < int(stateNames().size()); ++i) {
    state_->setItem(i, 0, new QTableWidgetItem(stateNames()[i]));
    state_->setItem(i, 1, new QTableWidgetItem(QString()));
  }
  auto *stateLayout = new QVBoxLayout(statePage);
  stateLayout->addLayout(inputs);
  stateLayout->addWidget(state_, 1);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("Tabs"));
  tabs_->addTab(tablePage, QStringLiteral("&Таблица насыщения"));
  tabs_->addTab(statePage, QStringLiteral("Состо&яние"));

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(dataBox);
  layout->addWidget(tabs_, 1);
  resize(1000, 640);

  connect(fluidBox_, &QComboBox::currentIndexChanged, this, &TFluidsForm::FluidBoxChange);
  connect(tableButton_, &QPushButton::clicked, this, &TFluidsForm::TableClick);
  connect(stateButton_, &QPushButton::clicked, this, &TFluidsForm::StateClick);
  connect(csvButton_, &QPushButton::clicked, this, &TFluidsForm::CsvClick);
  connect(copyButton_, &QPushButton::clicked, this, &TFluidsForm::CopyClick);
  connect(stateCopyButton_, &QPushButton::clicked, this, &TFluidsForm::StateCopyClick);
  // The program's key filter: a typed full stop becomes a comma, a minus only at the start.
  for (QLineEdit *e : {from_, to_, step_, firstValue_, secondValue_})
    refcalc::ui::NumericKeyFilter::install(e, refcalc::ui::NumericKeyFilter::Sign::Signed);
  for (QLineEdit *e : {from_, to_, step_})
    connect(e, &QLineEdit::returnPressed, this, &TFluidsForm::TableClick);
  for (QLineEdit *e : {firstValue_, secondValue_})
    connect(e, &QLineEdit::returnPressed, this, &TFluidsForm::StateClick);
  FluidBoxChange();
  refcalc::ui::keepMnemonics(this);
}

TFluidsForm::~TFluidsForm() {
  if (FluidsForm.existing() == this)
    FluidsForm = nullptr;
}

const fl::Fluid *TFluidsForm::fluid() const {
  return fl::find(fluidBox_->currentText().toStdString());
}

void TFluidsForm::FluidBoxChange() {
  rows_.clear();
  rowsFluid_ = nullptr;
  table_->setRowCount(0);
  const fl::Fluid *chosen = fluid();
  const QStringList header = tableHeaderFor(chosen != nullptr && chosen->info().blend);
  table_->setColumnCount(int(header.size()));
  table_->setHorizontalHeaderLabels(header);
  for (int i = 0; i < state_->rowCount(); ++i)
    state_->item(i, 1)->setText(QString());
  const fl::Fluid *f = fluid();
  if (f == nullptr) {
    info_->setText(QStringLiteral("Нет данных"));
    return;
  }
  const fl::FluidInfo &i = f->info();
  QStringList lines;
  lines << QStringLiteral("%1%2, молярная масса %3 г/моль")
               .arg(QString::fromStdString(i.name),
                    i.blend ? QStringLiteral(" (смесь; таблица по точке росы)") : QString(),
                    number(i.molarMass * 1e3, 6));
  lines << QStringLiteral("Критическая точка: %1 °C, %2 бар, %3 кг/м³")
               .arg(celsius(i.Tc - kelvin0), number(i.pc / 1e5, 5), number(i.rhoc, 5));
  lines << QStringLiteral("Тройная точка: %1 °C").arg(celsius(i.Ttriple - kelvin0));
  lines << rangeText(*f);
  lines << QStringLiteral("Группа безопасности: %1; GWP (AR4, 100 лет): %2")
               .arg(QString::fromStdString(i.safetyGroup), number(i.gwp, 6));
  QString sources = QString::fromStdString(i.sources);
  if (const auto *m = fl::transport::model(i.name)) {
    QStringList transport;
    const QString ecs = m->ecs == nullptr ? QString()
                                          : QStringLiteral("соответственные состояния по %1 (%2)")
                                                .arg(QString::fromUtf8(m->ecs->reference),
                                                     QString::fromUtf8(m->ecs->source));
    transport << QStringLiteral("вязкость — ") +
                     (m->viscosity != nullptr ? QString::fromUtf8(m->viscosity->source) : ecs);
    transport << QStringLiteral("теплопроводность — ") +
                     (m->conductivity != nullptr ? QString::fromUtf8(m->conductivity->source)
                                                 : ecs);
    if (m->surface != nullptr)
      transport << QStringLiteral("поверхностное натяжение — ") +
                       QString::fromUtf8(m->surface->source);
    sources += QStringLiteral("; ") + transport.join(QStringLiteral("; "));
  }
  lines << QStringLiteral("Источники: ") + sources;
  info_->setText(lines.join(QLatin1Char('\n')));
}

void TFluidsForm::TableClick() {
  const fl::Fluid *f = fluid();
  const auto from = valueOf(from_), to = valueOf(to_), step = valueOf(step_);
  if (f == nullptr || !from || !to || !step) {
    refcalc::ui::showMessage(QStringLiteral("Неверный параметр !!!"));
    return;
  }
  try {
    rows_ = fl::saturationTable(*f, *from, *to, *step);
    rowsFluid_ = f;
  } catch (const fl::RangeError &) {
    refcalc::ui::showMessage(
        QStringLiteral("Температура вне линии насыщения !!!\n") +
        QStringLiteral("Линия насыщения: от %1 до %2 °C")
            .arg(celsius(fl::saturationRange(*f).from), celsius(fl::saturationRange(*f).to)));
    return;
  } catch (const fl::StateError &) {
    refcalc::ui::showMessage(
        QStringLiteral("Неверный диапазон таблицы !!!\nНужны «от» не больше «до», шаг больше "
                       "нуля и не более %1 строк")
            .arg(fl::maxTableRows));
    return;
  }
  table_->setRowCount(int(rows_.size()));
  for (int r = 0; r < int(rows_.size()); ++r) {
    const fl::SaturationRow &row = rows_[std::size_t(r)];
    const QString cells[] = {celsius(row.t),     number(row.p),          number(row.rhoL),
                             number(row.rhoV),   number(row.hL),         number(row.hV),
                             number(row.r),      number(row.sL),         number(row.sV),
                             number(row.cpL),    number(row.cpV),        number(row.muL, 5),
                             number(row.muV, 5), number(row.lambdaL, 5), number(row.lambdaV, 5)};
    QStringList texts(std::begin(cells), std::end(cells));
    if (f->info().blend)
      texts.insert(1, celsius(row.tBubble));
    for (int c = 0; c < int(texts.size()); ++c) {
      auto *item = new QTableWidgetItem(texts[c]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(r, c, item);
    }
  }
}

void TFluidsForm::StateClick() {
  const fl::Fluid *f = fluid();
  const auto a = valueOf(firstValue_), b = valueOf(secondValue_);
  if (f == nullptr || !a || !b) {
    refcalc::ui::showMessage(QStringLiteral("Неверный параметр !!!"));
    return;
  }
  const fl::Given first{fl::Input(firstKind_->currentData().toInt()), *a};
  const fl::Given second{fl::Input(secondKind_->currentData().toInt()), *b};
  try {
    showState(fl::stateFrom(*f, first, second));
  } catch (const fl::RangeError &) {
    refcalc::ui::showMessage(QStringLiteral("Состояние вне области уравнения !!!\n") +
                             rangeText(*f));
  } catch (const fl::StateError &) {
    refcalc::ui::showMessage(
        QStringLiteral("Эти две величины не определяют состояние !!!\nЗадайте t и p, p и h, "
                       "p и s, t и s, t и x или p и x; x от 0 до 1, для смеси при заданной t "
                       "только x = 0 или 1"));
  }
}

void TFluidsForm::showState(const fl::StateRow &row) {
  const QString values[] = {phaseName(row.phase), celsius(row.t),    number(row.p),
                            number(row.rho),      number(row.h),     number(row.s),
                            number(row.x),        number(row.cp),    number(row.cv),
                            number(row.w),        number(row.mu, 5), number(row.lambda, 5)};
  for (int i = 0; i < int(std::size(values)); ++i)
    state_->item(i, 1)->setText(values[i]);
}

std::string TFluidsForm::csvBytes() const {
  if (rowsFluid_ == nullptr)
    return std::string();
  const auto style =
      csvStyle_->currentIndex() == 1 ? fl::CsvStyle::CommaPoint : fl::CsvStyle::SemicolonComma;
  return fl::saturationCsv(*rowsFluid_, rows_, style);
}

bool TFluidsForm::saveCsv(const QString &path) {
  std::string error;
  if (!refcalc::writeWholeFile(path.toStdString(), csvBytes(), &error)) {
    refcalc::ui::showMessage(QString::fromStdString(error));
    return false;
  }
  return true;
}

void TFluidsForm::CsvClick() {
  if (rows_.empty()) {
    refcalc::ui::showMessage(QStringLiteral("Сначала рассчитайте таблицу"));
    return;
  }
  const QString name = fluidBox_->currentText() + QStringLiteral(" насыщение.csv");
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить таблицу"), name,
                                                    QStringLiteral("Таблицы CSV (*.csv)"));
  if (!path.isEmpty())
    saveCsv(path);
}

void TFluidsForm::CopyClick() {
  // The byte-order mark is for files; pasted text goes without it.
  const std::string bytes = csvBytes();
  const std::size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  QApplication::clipboard()->setText(
      QString::fromUtf8(bytes.data() + mark, qsizetype(bytes.size() - mark)));
}

void TFluidsForm::StateCopyClick() {
  QStringList lines;
  for (int i = 0; i < state_->rowCount(); ++i)
    lines << state_->item(i, 0)->text() + QLatin1Char(';') + state_->item(i, 1)->text();
  QApplication::clipboard()->setText(fluidBox_->currentText() + QStringLiteral("\r\n") +
                                     lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
