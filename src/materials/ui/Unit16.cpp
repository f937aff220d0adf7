#include "materials/ui/Unit16.h"

#include "app/KeyFilter.h"
#include "app/Messages.h"
#include "calc/Convert.h"
#include "calc/Errors.h"
#include "materials/IniFile.h"
#include "materials/ui/Ceramic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TForm16 *Form16 = nullptr;

TForm16::TForm16(QWidget *parent) : QDialog(parent) {
  Form16 = this;
  setWindowTitle(QStringLiteral("Новый материал керамики"));
  setFixedSize(250, 149);

  Edit4 = new QLineEdit(this);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  Edit4->setGeometry(170, 14, 72, 22);
  auto *label1 = new QLabel(QStringLiteral("Материал"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setGeometry(8, 14, 160, 22);
  label1->setBuddy(Edit4);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(170, 48, 72, 22);
  auto *label2 = new QLabel(QStringLiteral("Теплопроводность, Вт/м*К"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(8, 48, 160, 22);
  label2->setBuddy(Edit1);
  refcalc::ui::NumericKeyFilter::install(Edit1);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(66, 114, 85, 25);
  BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(157, 114, 85, 25);
  for (QPushButton *button : {BitBtn1, BitBtn2}) {
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
  }
  BitBtn1->setDefault(true);

  connect(BitBtn1, &QPushButton::clicked, this, &TForm16::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TForm16::~TForm16() {
  if (Form16 == this)
    Form16 = nullptr;
}

void TForm16::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

// The fields keep the texts of the previous showing.
void TForm16::FormShow() {
  refcalc::ui::centreOnScreen(this, refcalc::ui::Centring::RoundedHalves);
}

void TForm16::BitBtn1Click() {
  const std::string lambda = Edit1->text().toStdString();
  // The typed name becomes a file name: it must stay a plain name inside `material`.
  const auto path = refcalc::ui::ceramicPath(Edit4->text().toStdString());
  if (!refcalc::tryTextToFloat(lambda) || !path) {
    refcalc::ui::showMessage(QStringLiteral("Неправильно задан параметр !!!"));
  } else {
    try {
      refcalc::IniFile(*path).WriteString("Main", "Lambda", lambda);
    } catch (const refcalc::UserError &e) {
      refcalc::ui::showMessage(QString::fromUtf8(e.what()));
    }
  }
  accept();
}
