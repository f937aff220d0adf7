#include "app/UnitLayout.h"

#include "app/KeyFilter.h"
#include "app/Mnemonics.h"
#include "app/WarningsPane.h"
#include "calc/FieldDefaults.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <span>

namespace refcalc::ui {

namespace {

// Outer geometry of the window's blocks, in pixels of the client area.
constexpr int kMargin = 16;
constexpr int kGap = 14;
constexpr int kTop = 10;
constexpr int kEvaporatorWidth = 257, kEvaporatorHeight = 465;
constexpr int kCondenserWidth = 265, kCondenserHeight = 393;
constexpr int kCompressorHeight = 65;
constexpr int kMemoWidth = 289, kMemoHeight = 601;
constexpr int kButtonHeight = 26;

// Widths of what stands right of a caption.
constexpr int kFieldWidth = 56;
constexpr int kSizeFieldWidth = 40; // one of the three overall-size fields
constexpr int kListWidth = 124;     // tube entry and material pickers

enum class RowKind { Field, Size, List };

struct Row {
  RowKind kind;
  const char *names[3]; // the field, the three size fields, or the list
  const char *caption;  // nullptr: the row has no caption
};

const char *defaultText(std::span<const FieldDefault> defaults, const char *component) {
  for (const auto &d : defaults)
    if (std::strcmp(d.component, component) == 0)
      return d.text;
  return "";
}

// The three temperatures a cold room or a cold source makes negative: the evaporator's
// air (water) at start-up, the condenser's inlet and the boiling temperature. Differences
// such as the superheat stay unsigned.
bool isSignedField(const char *name) {
  for (const char *signedName : {"Edit7", "Edit27", "Edit33"})
    if (std::strcmp(name, signedName) == 0)
      return true;
  return false;
}

QFrame *makePanel(QWidget *parent, const char *name, int width, int height) {
  auto *panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  panel->setFixedSize(width, height);
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(2);
  return panel;
}

QLabel *makeCaption(QWidget *parent, const QString &text, const QString &forName) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("Caption") + forName);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return label;
}

QLineEdit *makeField(QWidget *parent, const char *name, int width,
                     std::span<const FieldDefault> defaults, UnitWindowWidgets &w) {
  auto *field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFixedWidth(width);
  field->setText(QString::fromUtf8(defaultText(defaults, name)));
  NumericKeyFilter::install(field, isSignedField(name) ? NumericKeyFilter::Sign::Signed
                                                       : NumericKeyFilter::Sign::Unsigned);
  w.fields.push_back(field);
  return field;
}

QComboBox *makeList(QWidget *parent, const char *name) {
  auto *list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  list->setFixedWidth(kListWidth);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return list;
}

void addRows(QFrame *panel, std::span<const Row> rows, std::span<const FieldDefault> defaults,
             UnitWindowWidgets &w) {
  auto *layout = static_cast<QVBoxLayout *>(panel->layout());
  for (const Row &row : rows) {
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    QLabel *caption = nullptr;
    if (row.caption) {
      caption =
          makeCaption(panel, QString::fromUtf8(row.caption), QString::fromLatin1(row.names[0]));
      line->addWidget(caption, 1);
    } else {
      line->addStretch(1);
    }
    QWidget *buddy = nullptr;
    switch (row.kind) {
    case RowKind::Field:
      buddy = makeField(panel, row.names[0], kFieldWidth, defaults, w);
      line->addWidget(buddy);
      break;
    case RowKind::Size:
      for (const char *name : row.names) {
        QLineEdit *field = makeField(panel, name, kSizeFieldWidth, defaults, w);
        if (!buddy)
          buddy = field;
        line->addWidget(field);
      }
      break;
    case RowKind::List: {
      QComboBox *list = makeList(panel, row.names[0]);
      const QString name = list->objectName();
      if (name == QLatin1String("ComboBox1"))
        w.ComboBox1 = list;
      else if (name == QLatin1String("ComboBox4"))
        w.ComboBox4 = list;
      else {
        list->addItems({QStringLiteral("С одной стороны"), QStringLiteral("С разных сторон")});
        list->setCurrentIndex(0);
        (name == QLatin1String("ComboBox2") ? w.ComboBox2 : w.ComboBox3) = list;
        if (!row.caption)
          list->setAccessibleName(QStringLiteral("Заход труб"));
      }
      buddy = list;
      line->addWidget(list);
      break;
    }
    }
    if (caption)
      caption->setBuddy(buddy);
    layout->addLayout(line, 1);
  }
}

// One group box with caption/value rows; the value labels are written by the pickers.
QGroupBox *makeMaterialBox(QWidget *parent, const char *name, const QString &title,
                           std::span<const std::pair<const char *, QLabel **>> rows) {
  auto *box = new QGroupBox(title, parent);
  box->setObjectName(QString::fromLatin1(name));
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(8, 4, 8, 6);
  layout->setSpacing(2);
  for (const auto &[captionText, target] : rows) {
    auto *line = new QHBoxLayout;
    auto *caption = new QLabel(QString::fromUtf8(captionText), box);
    auto *value = new QLabel(box);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setMinimumWidth(70);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption->text().trimmed());
    line->addWidget(caption, 1);
    line->addWidget(value);
    layout->addLayout(line);
    *target = value;
  }
  return box;
}

// The input panels keep their design size; what the window grows beyond it goes to the
// output pane. The window's smallest size is its design size (placeUnitWindow).
class PaneGrowth : public QObject {
public:
  PaneGrowth(QMainWindow *window, QWidget *pane) : QObject(window), pane_(pane) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Resize) {
      const auto *window = static_cast<QWidget *>(watched);
      const QSize extra = (window->size() - window->minimumSize()).expandedTo(QSize(0, 0));
      pane_->resize(QSize(kMemoWidth, kMemoHeight) + extra);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QWidget *pane_;
};

QAction *addItem(QMenu *menu, const char *name, const char *text) {
  QAction *item = menu->addAction(QString::fromUtf8(text));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

void buildMenu(QMainWindow *window, UnitWindowKind kind, UnitWindowWidgets &w) {
  QMenuBar *bar = window->menuBar();
  QMenu *file = bar->addMenu(QStringLiteral("Файл"));
  file->setObjectName(QStringLiteral("FileMenu"));
  w.N12 = addItem(file, "N12", "Расчет теплопритоков");
  file->addSeparator();
  if (kind == UnitWindowKind::Refrigeration) {
    w.N14 = addItem(file, "N14", "Расчет теплового насоса");
    file->addSeparator();
  }
  w.N3 = addItem(file, "N3", "Отчет");
  file->addSeparator();
  w.N10 = addItem(file, "N10", "Просмотр");
  file->addSeparator();
  w.N15 = addItem(file, "N15", "Диаграмма цикла");
  file->addSeparator();
  w.N5 = addItem(file, "N5", "Выход");

  QMenu *options = bar->addMenu(QStringLiteral("Опции"));
  options->setObjectName(QStringLiteral("OptionsMenu"));
  QMenu *material = options->addMenu(QStringLiteral("Материал теплообменника"));
  material->setObjectName(QStringLiteral("N6"));
  material->menuAction()->setObjectName(QStringLiteral("N6"));
  w.N8 = addItem(material, "N8", "Новый");
  w.N7 = addItem(material, "N7", "Изменить");
  w.N9 = addItem(material, "N9", "Удалить");
  // Pop-up menus are windows of their own and do not inherit the window's font.
  for (QMenu *menu : {file, options, material})
    menu->setFont(windowFont());
}

} // namespace

QFont windowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

void placeUnitWindow(QMainWindow *window, const QString &title, QSize size, QPoint position) {
  window->setWindowTitle(title);
  window->resize(size);
  window->setMinimumSize(size);
  window->move(position);
  keepMnemonics(window);
}

UnitWindowWidgets buildUnitWindow(QMainWindow *window, UnitWindowKind kind) {
  const bool heatPump = kind == UnitWindowKind::HeatPump;
  const std::span<const FieldDefault> defaults =
      heatPump ? heatPumpFieldDefaults() : unitFieldDefaults();
  UnitWindowWidgets w;
  window->setFont(windowFont());

  auto *central = new QWidget(window);
  central->setObjectName(QStringLiteral("Client"));
  window->setCentralWidget(central);

  // Evaporator panel.
  std::vector<Row> evaporator = {
      {RowKind::Field, {"Edit3"}, "Холодпроизводительность. Вт"},
      {RowKind::Field, {"Edit1"}, "Расход через испаритель, м3/ч"},
      {RowKind::Field,
       {"Edit7"},
       heatPump ? "Температура воды в момент запуска, С"
                : "Температура воздуха в момент запуска, С"},
  };
  if (!heatPump)
    evaporator.push_back({RowKind::Field, {"Edit8"}, "Влажность воздуха в момент запуска, %"});
  evaporator.insert(
      evaporator.end(),
      {
          {RowKind::Field, {"Edit33"}, "Температура кипения, С"},
          {RowKind::Field, {"Edit2"}, "Перегрев, С"},
          {RowKind::Size, {"Edit4", "Edit5", "Edit6"}, "Габариты, Д*Ш*В, мм"},
          {RowKind::Field, {"Edit29"}, "Шаг ребра, мм"},
          {RowKind::Field, {"Edit35"}, "Диаметр трубы (внешний), мм"},
          {RowKind::Field, {"Edit36"}, "Толщина стенки, мм"},
          {RowKind::Field, {"Edit39"}, "Шаг труб, мм"},
          {RowKind::List, {"ComboBox2"}, heatPump ? nullptr : "Заход труб"},
          {RowKind::Field, {"Edit9"}, "Максимальный коэффициент распараллеленности труб"},
          {RowKind::List, {"ComboBox1"}, "Материал теплообменника"},
      });
  QFrame *panel1 = makePanel(central, "Panel1", kEvaporatorWidth, kEvaporatorHeight);
  addRows(panel1, evaporator, defaults, w);

  // Condenser panel.
  std::vector<Row> condenser = {
      {RowKind::Field, {"Edit21"}, "Расход через конденсатор, м3/ч"},
      {RowKind::Field,
       {"Edit27"},
       heatPump ? "Температура воды на входе, С" : "Температура воздуха в момент запуска"},
  };
  if (!heatPump)
    condenser.push_back({RowKind::Field, {"Edit28"}, "Влажность воздуха вмомент запуска"});
  condenser.insert(condenser.end(),
                   {
                       {RowKind::Field, {"Edit23"}, "Температура фреона на выходе из компрессора"},
                       {RowKind::Field, {"Edit34"}, "Переохлаждение, С"},
                       {RowKind::Size, {"Edit24", "Edit25", "Edit26"}, "Габариты, Д*Ш*В"},
                       {RowKind::Field, {"Edit32"}, "Шаг ребра, мм"},
                       {RowKind::Field, {"Edit37"}, "Диаметр трубы (внешний), мм"},
                       {RowKind::Field, {"Edit38"}, "Толщина стенки, мм"},
                       {RowKind::Field, {"Edit40"}, "Шаг труб, мм"},
                       {RowKind::List, {"ComboBox3"}, heatPump ? nullptr : "Заход труб"},
                       {RowKind::List, {"ComboBox4"}, "Материал теплообменника"},
                   });
  QFrame *panel3 = makePanel(central, "Panel3", kCondenserWidth, kCondenserHeight);
  addRows(panel3, condenser, defaults, w);

  // Compressor panel.
  const Row compressor[] = {
      {RowKind::Field, {"Edit10"}, "КПД компрессора, %"},
      {RowKind::Field, {"Edit11"}, "КПД привода, %"},
  };
  QFrame *panel2 = makePanel(central, "Panel2", kCondenserWidth, kCompressorHeight);
  addRows(panel2, compressor, defaults, w);

  const int x1 = kMargin;
  const int x3 = x1 + kEvaporatorWidth + kGap;
  const int xMemo = x3 + kCondenserWidth + kGap;
  panel1->move(x1, kTop);
  panel3->move(x3, kTop);
  panel2->move(x3, kTop + kCondenserHeight + 6);

  // Buttons, from the left: evaporator, compressor, condenser.
  const int yButtons = kTop + kEvaporatorHeight + 10;
  auto makeButton = [&](const char *name, const char *text, int x, int width) {
    auto *button = new QPushButton(QString::fromUtf8(text), central);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, yButtons, width, kButtonHeight);
    return button;
  };
  // The condenser takes the initial К; the other letters follow from keepMnemonics.
  w.Button1 = makeButton("Button1", "Испаритель", x1, 120);
  w.Button4 = makeButton("Button4", "Ко&мпрессор", x3, 126);
  w.Button3 = makeButton("Button3", "&Конденсатор", x3 + kCondenserWidth - 126, 126);

  // Material group boxes under the panels.
  const int yBoxes = yButtons + kButtonHeight + 8;
  std::vector<std::pair<const char *, QLabel **>> evaporatorRows, condenserRows;
  if (heatPump) {
    evaporatorRows.push_back({"Наименование", &w.Label12});
    condenserRows.push_back({"Наименование", &w.Label37});
  }
  evaporatorRows.insert(evaporatorRows.end(), {{"Теплоемкость , Дж/кг*К", &w.Label16},
                                               {"Теплопроводность , Вт/м*К", &w.Label18},
                                               {"Плотность, кг/м^3 ", &w.Label28}});
  condenserRows.insert(condenserRows.end(), {{"Теплоемкость , Дж/кг*К", &w.Label39},
                                             {"Теплопроводность , Вт/м*К", &w.Label41},
                                             {"Плотность, кг/м^3 ", &w.Label42}});
  QGroupBox *box1 =
      makeMaterialBox(central, "GroupBox1", QStringLiteral("Материал испарителя"), evaporatorRows);
  QGroupBox *box3 =
      makeMaterialBox(central, "GroupBox3", QStringLiteral("Материал конденсатора"), condenserRows);
  const int boxHeight = heatPump ? 112 : 92;
  box1->setGeometry(x1, yBoxes, kEvaporatorWidth, boxHeight);
  box3->setGeometry(x3, yBoxes, kCondenserWidth, boxHeight);
  const std::pair<QLabel *, const char *> valueNames[] = {
      {w.Label12, "Label12"}, {w.Label16, "Label16"}, {w.Label18, "Label18"},
      {w.Label28, "Label28"}, {w.Label37, "Label37"}, {w.Label39, "Label39"},
      {w.Label41, "Label41"}, {w.Label42, "Label42"}};
  for (const auto &[label, name] : valueNames)
    if (label)
      label->setObjectName(QString::fromLatin1(name));

  // Output pane: a plain memo with both scroll bars, editable like any memo, and under it
  // the warnings list, which takes its height from the memo while it is shown.
  auto *output = new QWidget(central);
  output->setObjectName(QStringLiteral("OutputPane"));
  auto *outputLayout = new QVBoxLayout(output);
  outputLayout->setContentsMargins(0, 0, 0, 0);
  outputLayout->setSpacing(0);
  w.Memo1 = new QPlainTextEdit(output);
  w.Memo1->setObjectName(QStringLiteral("Memo1"));
  w.Memo1->setAccessibleName(QStringLiteral("Результаты"));
  w.Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  w.Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  w.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control, as in every other field of the window.
  w.Memo1->setTabChangesFocus(true);
  // About six wrapped lines: the output above keeps most of the height.
  w.Warnings = new WarningsPane(output, 150);
  outputLayout->addWidget(w.Memo1, 1);
  outputLayout->addWidget(w.Warnings);
  output->setGeometry(xMemo, kTop, kMemoWidth, kMemoHeight);
  new PaneGrowth(window, output);

  buildMenu(window, kind, w);
  return w;
}

} // namespace refcalc::ui
