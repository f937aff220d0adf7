#include "base/Convert.h"
#include "base/Format.h"
#include "coldroom/ColdRoom.h"

namespace refcalc::coldroom {

namespace {

double number(const FormFields &in, const char *component) {
  return textToFloat(in.text(component));
}

std::string watts(double v) { return formatTenthsKeepingInf(v) + " Вт"; }

} // namespace

// Every text is read in the order of the window, so the first bad one is the one reported;
// the product last, as it needs the book.
ColdRoomInputs readColdRoomInputs(const FormFields &in, const ProductSource &product) {
  ColdRoomInputs x;
  x.room = number(in, "Edit1");
  x.roomHumidity = number(in, "Edit2");
  x.outside = number(in, "Edit3");
  x.outsideHumidity = number(in, "Edit4");
  x.length = number(in, "Edit5");
  x.width = number(in, "Edit6");
  x.height = number(in, "Edit7");
  x.transmission = number(in, "Edit8");
  x.massPerDay = number(in, "Edit9");
  x.entering = number(in, "Edit10");
  x.pullDownHours = number(in, "Edit11");
  x.storedMass = number(in, "Edit12");
  x.doorWidth = number(in, "Edit13");
  x.doorHeight = number(in, "Edit14");
  x.passages = number(in, "Edit15");
  x.secondsPerPassage = number(in, "Edit16");
  x.minutesOpen = number(in, "Edit17");
  x.protection = number(in, "Edit18");
  x.flowFactor = number(in, "Edit19");
  x.people = number(in, "Edit20");
  x.peopleHours = number(in, "Edit21");
  x.lighting = number(in, "Edit22");
  x.lightingHours = number(in, "Edit23");
  x.motors = number(in, "Edit24");
  x.motorHours = number(in, "Edit25");
  x.fans = number(in, "Edit26");
  x.fanHours = number(in, "Edit27");
  x.defrostPower = number(in, "Edit28");
  x.defrostsPerDay = number(in, "Edit29");
  x.defrostMinutes = number(in, "Edit30");
  x.defrostShare = number(in, "Edit31");
  x.safetyPercent = number(in, "Edit32");
  x.runHours = number(in, "Edit33");
  x.boilingDifference = number(in, "Edit34");
  x.product = product(in.itemIndex("ComboBox1"));
  return x;
}

ColdRoomResult pressColdRoom(const FormFields &in, const ProductSource &product, CalcOutput &out,
                             ResultSheet *sheet, std::optional<double> heatGainInside,
                             LoadReport *report) {
  return pressColdRoom(readColdRoomInputs(in, product), out, sheet, heatGainInside, report);
}

ColdRoomResult pressColdRoom(const ColdRoomInputs &x, CalcOutput &out, ResultSheet *sheet,
                             std::optional<double> heatGainInside, LoadReport *report) {
  const ColdRoomResult r = coldRoomLoad(x);
  out.memoClear();
  out.reportClear();
  ResultSheet rows;
  ResultSheet &written = sheet ? *sheet : rows;
  SheetWriter s(out, &written);
  const std::string heading = "Нагрузка холодильной камеры " + formatGeneral(x.room) +
                              " °C, продукт «" + x.product.name + "»";
  out.memoAdd(heading);
  const std::vector<LoadShare> shares = loadShares(r);
  for (const LoadShare &l : shares)
    s.addText(l.row,
              std::string(l.name) + " - " + watts(l.value) + " (" +
                  formatTenthsKeepingInf(l.share) + " %)",
              l.value);
  s.addText(RowId::ColdRoomTotal, "Суммарная нагрузка - " + watts(r.total), r.total);
  s.addText(RowId::ColdRoomRequired,
            "Требуемая холодопроизводительность - " + watts(r.required) + " при работе " +
                formatGeneral(x.runHours) + " ч/сут",
            r.required);
  out.warningsAdd(coldRoomWarnings(x, r, written, heatGainInside));
  if (report) {
    // The report's pairs as the sheet wrote them into the report columns.
    *report = LoadReport{heading, {}, {}, shares};
    for (const SheetRow &row : written.rows) {
      report->captions.emplace_back(row.definition().caption);
      report->values.push_back(reportValue(row));
    }
  }
  return r;
}

} // namespace refcalc::coldroom
