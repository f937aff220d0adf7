#include "cli/CalcCommand.h"
#include "cli/CommandOutput.h"

#include "calc/CalcIO.h"
#include "base/Errors.h"
#include "calc/WindowDefinition.h"
#include "calc/UnitPress.h"
#include "cli/BatchRunner.h"
#include "case/CalcCase.h"
#include "case/CaseJson.h"
#include "cli/CaseReader.h"
#include "cli/CaseScan.h"
#include "cli/ResultWriter.h"
#include "coldroom/ColdRoom.h"
#include "heatgain/HeatGain.h"
#include "heatpump/HeatPumpCalc.h"
#include "base/AtomicFile.h"
#include "materials/DataFiles.h"
#include "materials/ProductBook.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

namespace refcalc {

namespace {

using cli::Button;
using cli::CalcCase;
using cli::CaseError;
using cli::DataFolder;
using cli::FolderReadings;
using cli::Window;

constexpr const char *kUsage =
    "usage: refcalc calc [--data-dir DIR] [--report-pdf OUT.pdf] [--diagram OUT.svg|.png|.pdf] "
    "[--diagram-ts OUT.svg|.png|.pdf] "
    "[--jobs N] [--jsonl] [--rows] CASE.json (\"-\": standard input)";

// A command line or case file the command cannot run: exit 2 with this one line.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  std::string dataDir;
  std::string reportPdf;
  bool haveReportPdf = false;
  std::string diagram;
  bool haveDiagram = false;
  std::string casePath;
  unsigned jobs = 0;      // 0: every thread the process may run on
  bool jsonLines = false; // --jsonl, or a case file named *.jsonl
  bool rows = false;      // --rows: the results by row identity and the cycle too
  std::string diagramTs;  // --diagram-ts: the T-s view of the same cycle
  bool haveDiagramTs = false;
  bool wantsCycle() const { return haveDiagram || haveDiagramTs; }
};

unsigned parseJobs(std::string_view text) {
  unsigned jobs = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (ec != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 1024)
    throw UsageError("--jobs needs a number of threads from 1 to 1024, not " + std::string(text));
  return jobs;
}

// The diagram's format follows the file name, in any case of letters.
bool isPictureName(const std::string &path) {
  if (path.size() < 4)
    return false;
  std::string suffix = path.substr(path.size() - 4);
  for (char &c : suffix)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".svg" || suffix == ".png" || suffix == ".pdf";
}

Options parseOptions(int argc, char **argv) {
  Options o;
  bool haveCase = false;
  bool haveDataDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    }
    if (arg == "--jsonl") {
      o.jsonLines = true;
    } else if (arg == "--rows") {
      o.rows = true;
    } else if (arg == "--data-dir" || arg == "--report-pdf" || arg == "--diagram" ||
               arg == "--diagram-ts" || arg == "--jobs") {
      if (i + 1 >= argc)
        throw UsageError(std::string(arg) + " needs a value; " + kUsage);
      // Two files of one kind: only the last would be written, the first never. (A data
      // folder or a thread count given again still replaces the earlier one, as it did.)
      if ((arg == "--report-pdf" && o.haveReportPdf) || (arg == "--diagram" && o.haveDiagram) ||
          (arg == "--diagram-ts" && o.haveDiagramTs))
        throw UsageError(std::string(arg) + " is given twice");
      if (arg == "--data-dir") {
        o.dataDir = argv[++i];
        haveDataDir = true;
      } else if (arg == "--jobs") {
        o.jobs = parseJobs(argv[++i]);
      } else if (arg == "--report-pdf") {
        o.reportPdf = argv[++i];
        o.haveReportPdf = true;
      } else {
        std::string &path = arg == "--diagram" ? o.diagram : o.diagramTs;
        (arg == "--diagram" ? o.haveDiagram : o.haveDiagramTs) = true;
        path = argv[++i];
        if (!isPictureName(path))
          throw UsageError(std::string(arg) + " " + path + " ends in none of .svg, .png, .pdf");
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + std::string(arg) + "; " + kUsage);
    } else if (haveCase) {
      throw UsageError("more than one case file; " + std::string(kUsage));
    } else {
      o.casePath = arg;
      haveCase = true;
    }
  }
  if (!haveCase)
    throw UsageError(std::string("no case file; ") + kUsage);
  // A mistyped folder would read as a fresh install without books and give plausible
  // but wrong results, so it is refused.
  std::error_code ec;
  if (haveDataDir && !std::filesystem::is_directory(o.dataDir, ec))
    throw UsageError("--data-dir " + o.dataDir + " is not a folder");
  if (!haveDataDir)
    o.dataDir = programFolder();
  if (o.casePath.size() > 6 && o.casePath.ends_with(".jsonl"))
    o.jsonLines = true;
  if (o.jobs == 0)
    o.jobs = cli::availableThreads();
  return o;
}

// Whether two paths name one file: the same file once links are followed (a hard link
// too), or, for a file not there yet, the same place.
bool sameFile(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ec, ec2;
  const auto place = [](const std::string &p, std::error_code &e) {
    return std::filesystem::weakly_canonical(std::filesystem::absolute(resolveLinks(p), e), e);
  };
  const auto pa = place(a, ec), pb = place(b, ec2);
  return !ec && !ec2 && pa == pb;
}

// Each painted file is renamed over its target when it is done, so two outputs into one
// file would leave only the last of them, and results going to that file would be lost.
void checkOutputsApart(const Options &o, const CliHooks &hooks) {
  if (o.haveReportPdf && o.haveDiagram && sameFile(o.reportPdf, o.diagram))
    throw UsageError("--report-pdf and --diagram name the same file " + o.reportPdf);
  if (o.haveReportPdf && o.haveDiagramTs && sameFile(o.reportPdf, o.diagramTs))
    throw UsageError("--report-pdf and --diagram-ts name the same file " + o.reportPdf);
  if (o.haveDiagram && o.haveDiagramTs && sameFile(o.diagram, o.diagramTs))
    throw UsageError("--diagram and --diagram-ts name the same file " + o.diagram);
  const int fd = hooks.out ? hooks.outDescriptor : STDOUT_FILENO;
  struct stat out {};
  if (fd < 0 || ::fstat(fd, &out) != 0 || !S_ISREG(out.st_mode))
    return;
  for (const auto &[have, path, option] :
       {std::tuple(o.haveReportPdf, &o.reportPdf, "--report-pdf"),
        std::tuple(o.haveDiagram, &o.diagram, "--diagram"),
        std::tuple(o.haveDiagramTs, &o.diagramTs, "--diagram-ts")}) {
    struct stat target {};
    if (have && ::stat(path->c_str(), &target) == 0 && target.st_dev == out.st_dev &&
        target.st_ino == out.st_ino)
      throw UsageError(std::string("standard output and ") + option + " are the same file " +
                       *path);
  }
}

// Closes the case file when the last reader of it is gone.
struct FileDescriptor {
  int fd;
  bool owned;
  FileDescriptor(int f, bool o) : fd(f), owned(o) {}
  FileDescriptor(const FileDescriptor &) = delete;
  FileDescriptor &operator=(const FileDescriptor &) = delete;
  ~FileDescriptor() {
    if (owned)
      ::close(fd);
  }
};

// The case input as the reader takes it, piece by piece. A folder, a closed standard
// input or a failing disk is a read error, not a JSON text that ends early.
cli::ReadSome openCaseInput(const std::string &path, std::istream *in) {
  if (path == "-" && in != nullptr)
    return [in](char *buffer, std::size_t size) -> long {
      in->read(buffer, static_cast<std::streamsize>(size));
      if (in->bad())
        return -1;
      return static_cast<long>(in->gcount());
    };
  int fd = 0;
  if (path != "-") {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      throw UsageError("cannot read " + path);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    if (fd != 0)
      ::close(fd);
    throw UsageError("cannot read " + (path == "-" ? std::string("standard input") : path));
  }
  auto file = std::make_shared<FileDescriptor>(fd, fd != 0);
  return [file](char *buffer, std::size_t size) -> long {
    for (;;) {
      const ssize_t n = ::read(file->fd, buffer, size);
      if (n >= 0 || errno != EINTR)
        return static_cast<long>(n);
    }
  };
}

// One line, whatever the library or the file put into a message.
using cli::oneLine;

// The heat-gain window at a fresh start: default texts, the insulation picker as the
// data folder restores it, the case's texts, selections and list rows.
void heatGainWindow(const CalcCase &c, DataFolder &data, MapFields &fields) {
  fields.setItem("ComboBox2", data.insulationPicker().index);
  for (const auto &[name, text] : c.fields)
    fields.setText(name, text);
  for (const auto &[name, index] : c.combos)
    fields.setItem(name, index);
  fields.lists["ListView1"] = c.enclosureRows;
  fields.lists["ListView2"] = c.windowRows;
  fields.insulationEntry = [&data](int materialNumber) {
    const InsulationEntry &entry = data.layerEntry(materialNumber);
    return FormFields::LayerEntry{true, entry.present, entry.name, entry.conductivity};
  };
}

// A window as a fresh start shows it, kept from case to case of one thread: only what the
// case before set is put back, instead of building or copying the whole window every case.
class FreshWindows {
public:
  MapFields &fresh(WindowKind kind) {
    auto &slot = windows_[static_cast<std::size_t>(kind)];
    if (!slot) {
      slot.emplace(freshFields(kind), MapFields());
      slot->second = slot->first;
    }
    slot->second.restore(slot->first);
    return slot->second;
  }

private:
  std::array<std::optional<std::pair<MapFields, MapFields>>, 4> windows_;
};

// Runs the case's presses into `record`, which starts empty (a RecordingOutput, or the
// result written as it goes). `rows` (--rows) gets each unit press's state points.
template <typename Output>
void runCase(const CalcCase &c, DataFolder &data, FreshWindows &windows, Output &record,
             cli::ResultRows *rows, std::optional<coldroom::LoadReport> *loadReport = nullptr) {
  if (c.window == Window::ColdRoom) {
    MapFields &window = windows.fresh(WindowKind::ColdRoom);
    for (const auto &[name, text] : c.fields)
      window.setText(name, text);
    for (const auto &[name, index] : c.combos)
      window.setItem(name, index);
    // The product is read from the book at each press, as the window reads it.
    const coldroom::ProductSource product = [&data](int index) {
      return readProduct(data.folder(), index);
    };
    for (Button b : c.presses) {
      if (b != Button::Button1)
        continue;
      record.warnings.clear(); // as the window, the last press's
      // Its report is the load report, kept for --report-pdf; a press stopped by a box has
      // written none.
      coldroom::LoadReport report;
      if (loadReport)
        loadReport->reset();
      runPress(
          [&] {
            coldroom::pressColdRoom(window, product, record, nullptr, std::nullopt, &report);
            if (loadReport)
              *loadReport = std::move(report);
          },
          record);
    }
    return;
  }
  if (c.window == Window::HeatGain) {
    MapFields &window = windows.fresh(WindowKind::HeatGain);
    heatGainWindow(c, data, window);
    for (Button b : c.presses) {
      if (b != Button::Button2)
        continue;
      record.warnings.clear(); // as the window, the last press's
      runPress([&] { heatgain::Button2Click(window, record); }, record);
    }
    return;
  }
  MapFields &fields =
      windows.fresh(c.window == Window::HeatPump ? WindowKind::HeatPump : WindowKind::Unit);
  cli::fillUnitWindow(c, data, fields);
  const Carrier carrier = c.window == Window::HeatPump ? Carrier::Water : Carrier::Air;
  for (Button b : c.presses) {
    // The cycle belongs to one press: a press that stops before the compressor has none.
    record.cyclePoints.reset();
    if (b == Button::Button2)
      continue; // not a button of these windows; refused when the case was read
    const UnitButton button = b == Button::Button1   ? UnitButton::Evaporator
                              : b == Button::Button3 ? UnitButton::Condenser
                                                     : UnitButton::Compressor;
    std::optional<PressRecord> press;
    if (rows)
      press.emplace();
    runPress([&] { pressUnitButton(button, carrier, fields, record, press ? &*press : nullptr); },
             record);
    if (press)
      rows->cycle = press->cycle();
  }
}

// The refrigerant a result names: a heat-gain case has none.
std::string_view refrigerantOf(const CalcCase &c) {
  return c.window == Window::HeatGain ? MethodR22 : std::string_view(c.refrigerant);
}

// One thread's runs: the case text parsed strictly, checked, and pressed through.
class CommandRunner : public cli::CaseRunner {
public:
  // `keep`: the painting options take the case's report; `rows`: --rows.
  CommandRunner(const std::string &dataDir, std::shared_ptr<FolderReadings> readings, bool keep,
                bool rows)
      : data_(dataDir, std::move(readings)), keep_(keep), rows_(rows) {
    if (rows_) {
      result_.keepRows(&resultRows_);
      record_.rows = &resultRows_;
    }
  }

  cli::CaseOutcome run(const cli::CaseText &text, std::string &out, cli::CaseKept &kept) override {
    using Status = cli::CaseOutcome::Status;
    cli::CaseOutcome outcome;
    try {
      // Most cases are read straight into their record; the strict reader takes the
      // rest and words what is wrong.
      std::optional<CalcCase> scanned = cli::scanCase(text.text, data_);
      const CalcCase c =
          scanned ? std::move(*scanned) : cli::parseCase(cli::parseCaseJson(text.text), data_);
      if (keep_) {
        // The painting options take the report as lines: the record keeps them.
        record_.memoClear();
        record_.reportClear();
        record_.messages.clear();
        record_.warnings.clear();
        record_.cyclePoints.reset();
        resultRows_.clear();
        resultRows_.cycle.reset();
        std::optional<coldroom::LoadReport> loadReport;
        runCase(c, data_, windows_, record_, rows_ ? &resultRows_ : nullptr, &loadReport);
        cli::appendResultJson(out, record_, rows_ ? &resultRows_ : nullptr, refrigerantOf(c));
        kept.report = record_.report;
        kept.loadReport = std::move(loadReport);
        kept.cycle = record_.cyclePoints;
      } else {
        result_.start();
        runCase(c, data_, windows_, result_, rows_ ? &resultRows_ : nullptr);
        result_.appendTo(out, refrigerantOf(c));
        kept.cycle = result_.cyclePoints;
      }
    } catch (const cli::JsonSyntaxError &e) {
      outcome.status = Status::BadJson;
      outcome.error = cli::syntaxErrorText(text.offset, e.byte(), e.what());
      outcome.parserMessage = e.what();
    } catch (const CaseError &e) {
      outcome.status = Status::BadCase;
      outcome.error = oneLine(e.what());
    } catch (const UserError &e) {
      // The data folder's own trouble (a book over the size cap): its text says it all,
      // and it is no fault of the case either, so the run stops as for an internal error.
      outcome.status = Status::Internal;
      outcome.error = e.what();
    } catch (const std::exception &e) {
      outcome.status = Status::Internal;
      outcome.error = std::string("internal error: ") + e.what();
    }
    return outcome;
  }

private:
  DataFolder data_;
  bool keep_;
  bool rows_;
  FreshWindows windows_;
  cli::RecordingWithRows record_; // with the painting options
  cli::JsonResultOutput result_;  // without them
  cli::ResultRows resultRows_;    // with --rows
};

} // namespace

// A pipe's room raised to a megabyte where the system lets it: at the usual 64 KB one
// chunk's results fill it, and each write then waits for the reader to empty it.
void widenPipe(int fd) {
#if defined(F_SETPIPE_SZ)
  constexpr int kPipeBytes = 1 << 20;
  const int now = ::fcntl(fd, F_GETPIPE_SZ);
  if (now >= 0 && now < kPipeBytes)
    (void)::fcntl(fd, F_SETPIPE_SZ, kPipeBytes); // refused: the pipe stays as it was
#else
  (void)fd;
#endif
}

// The descriptor a batch may write its results to directly: the output's own, when it is
// a regular file. A pipe or a terminal takes them through the stream as they come.
int batchDescriptor(const CliHooks &hooks) {
  const int fd = hooks.out ? hooks.outDescriptor : STDOUT_FILENO;
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0)
    return -1;
  if (S_ISFIFO(st.st_mode))
    widenPipe(fd);
  return S_ISREG(st.st_mode) ? fd : -1;
}

int runCalcCommand(int argc, char **argv, const CliHooks &hooks) {
  // Past a file-size limit (ulimit -f) the system would kill the process in mid-write,
  // leaving a temporary behind and no word said; ignored, the write fails and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  std::istream *in = hooks.in;
  std::ostream &out = hooks.out ? *hooks.out : std::cout;
  std::ostream &err = hooks.err ? *hooks.err : std::cerr;

  Options options;
  cli::ReadSome read;
  try {
    options = parseOptions(argc, argv);
    if (options.help) {
      out << kUsage << '\n';
      out.flush(); // a full disk shows only at the flush
      return out ? 0 : 1;
    }
    checkOutputsApart(options, hooks);
    if (options.haveReportPdf && !hooks.writeReportPdf)
      throw UsageError("--report-pdf needs the windowed build of refcalc (no report painter here)");
    if (options.haveDiagram && !hooks.writeDiagram)
      throw UsageError("--diagram needs the windowed build of refcalc (no diagram painter here)");
    if (options.haveDiagramTs && !hooks.writeTsDiagram)
      throw UsageError(
          "--diagram-ts needs the windowed build of refcalc (no diagram painter here)");
    read = openCaseInput(options.casePath, in);
  } catch (const UsageError &e) {
    err << "refcalc calc: " << oneLine(e.what()) << '\n';
    return 2;
  }

  const std::string name = options.casePath == "-" ? "standard input" : options.casePath;
  cli::CaseReader reader(std::move(read), name,
                         options.jsonLines ? cli::InputLayout::JsonLines : cli::InputLayout::Json);
  cli::CaseText first = reader.next();
  const bool keep = options.haveReportPdf || options.wantsCycle();
  // The threads of a batch share what they read of the data folder.
  const auto readings = std::make_shared<FolderReadings>();
  const auto makeRunner = [&options, &readings, keep] {
    return std::make_unique<CommandRunner>(options.dataDir, readings, keep, options.rows);
  };
  // The reader's error before any case ran: one line, nothing on standard output.
  const auto inputError = [&](const cli::CaseText &t) {
    err << "refcalc calc: "
        << oneLine(t.syntax ? "bad JSON in " + options.casePath + " " + t.error : t.error) << '\n';
    return 2;
  };
  // Nothing is written before the first case is known, so an input that is no case at
  // all leaves standard output empty; a batch has begun at its '[', and even a first case
  // that is no JSON gets its error object in it.
  if (first.kind == cli::CaseText::Kind::Error && !reader.batch())
    return inputError(first);

  cli::CaseKept last;
  const auto noCycle = [&](bool batch) {
    err << "refcalc calc: " << (options.haveDiagram ? "--diagram" : "--diagram-ts")
        << ": the last press of the " << (batch ? "last case" : "case")
        << " did not reach the compressor calculation\n";
    return 2;
  };
  // A heat-gain press writes no report (its window has none), and a press stopped at its
  // first field writes none either: an empty page would be no report, so it is refused.
  const auto noReport = [&](bool batch) {
    err << "refcalc calc: --report-pdf: the last press of the " << (batch ? "last case" : "case")
        << " wrote no report\n";
    return 2;
  };
  const auto reportEmpty = [&] {
    return options.haveReportPdf && last.report.captions.empty() && last.report.values.empty();
  };
  if (!reader.batch()) {
    // One case: checked whole before anything is written, as a single run always was.
    const cli::CaseText after = reader.next();
    if (after.kind == cli::CaseText::Kind::Error)
      return inputError(after);
    std::string result;
    const cli::CaseOutcome outcome = makeRunner()->run(first, result, last);
    switch (outcome.status) {
    case cli::CaseOutcome::Status::Ok:
      break;
    case cli::CaseOutcome::Status::BadJson:
      err << "refcalc calc: bad JSON in " << oneLine(options.casePath) << ": "
          << oneLine(outcome.parserMessage) << '\n';
      return 2;
    case cli::CaseOutcome::Status::BadCase:
      err << "refcalc calc: " << oneLine(outcome.error) << '\n';
      return 2;
    case cli::CaseOutcome::Status::Internal:
      err << "refcalc calc: " << oneLine(outcome.error) << '\n';
      return 1;
    }
    if (options.wantsCycle() && !last.cycle)
      return noCycle(false);
    if (reportEmpty())
      return noReport(false);
    result += '\n';
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    out.flush();
  } else {
    cli::BatchOptions batch;
    batch.jobs = options.jobs;
    batch.jsonLines = options.jsonLines;
    batch.keepLast = options.haveReportPdf || options.wantsCycle();
    // With --diagram nothing goes out before the last case is known to have a cycle, so
    // that batch is held whole (a diagram comes from one case; memory grows with it).
    std::ostringstream held;
    std::ostream &target = options.wantsCycle() ? held : out;
    if (!options.wantsCycle())
      batch.outputDescriptor = batchDescriptor(hooks);
    cli::BatchOutcome outcome = cli::runBatch(reader, std::move(first), makeRunner, batch, target);
    if (outcome.internal) {
      // Not the case's fault (the windows would have shown a box for anything a user
      // can cause): whatever was written is incomplete, so this is no success.
      err << "refcalc calc: " << oneLine(outcome.internalError) << '\n';
      return 1;
    }
    if (outcome.writeFailed) {
      err << "refcalc calc: cannot write the result\n";
      return 1;
    }
    if (outcome.malformed) {
      // The results of the good cases are out; the bad ones are error objects in place.
      err << "refcalc calc: " << oneLine(outcome.firstError) << '\n';
      return 2;
    }
    last = std::move(outcome.last);
    if (options.wantsCycle()) {
      if (!last.cycle)
        return noCycle(true);
      if (reportEmpty())
        return noReport(true); // nothing is out yet
      const std::string text = std::move(held).str();
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      out.flush();
    }
  }
  if (!out) {
    err << "refcalc calc: cannot write the result\n";
    return 1;
  }
  if (reportEmpty())
    return noReport(true); // a batch: its results are out, its report is not
  if (options.haveReportPdf) {
    std::string error;
    // A cold-room case prints the load report, with its chart, not the unit's page.
    const bool written = last.loadReport && hooks.writeLoadReportPdf
                             ? hooks.writeLoadReportPdf(*last.loadReport, options.reportPdf, error)
                             : hooks.writeReportPdf(last.report, options.reportPdf, error);
    if (!written) {
      err << "refcalc calc: cannot write the report " << oneLine(options.reportPdf) << ": "
          << oneLine(error) << '\n';
      return 1;
    }
  }
  if (options.haveDiagram) {
    std::string error;
    if (!hooks.writeDiagram(*last.cycle, options.diagram, error)) {
      err << "refcalc calc: cannot write the diagram " << oneLine(options.diagram) << ": "
          << oneLine(error) << '\n';
      return 1;
    }
  }
  if (options.haveDiagramTs) {
    std::string error;
    if (!hooks.writeTsDiagram(*last.cycle, options.diagramTs, error)) {
      err << "refcalc calc: cannot write the diagram " << oneLine(options.diagramTs) << ": "
          << oneLine(error) << '\n';
      return 1;
    }
  }
  return 0;
}

} // namespace refcalc
