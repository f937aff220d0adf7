#include "plot/AtomicFileDevice.h"

namespace refcalc::plot {

AtomicFileDevice::AtomicFileDevice(const QString &path, QObject *parent)
    : QIODevice(parent), file_(path.toStdString()) {}

AtomicFileDevice::~AtomicFileDevice() = default;

bool AtomicFileDevice::open(OpenMode mode) {
  if ((mode & ReadOnly) || !file_.open()) {
    setErrorString(QString::fromStdString(file_.errorDetail()));
    return false;
  }
  return QIODevice::open(mode | Unbuffered);
}

void AtomicFileDevice::close() {
  // Only the device's state: the file itself is committed or dropped by its owner.
  QIODevice::close();
}

bool AtomicFileDevice::commit() {
  if (isOpen())
    QIODevice::close();
  if (!file_.commit()) {
    setErrorString(QString::fromStdString(file_.errorDetail()));
    return false;
  }
  return true;
}

qint64 AtomicFileDevice::writeData(const char *data, qint64 len) {
  if (len < 0 || !file_.write(data, static_cast<size_t>(len))) {
    setErrorString(QString::fromStdString(file_.errorDetail()));
    return -1;
  }
  return len;
}

bool paintToFile(const std::string &path, const std::function<bool(QIODevice &)> &paint,
                 std::string &error) {
  AtomicFileDevice device(QString::fromStdString(path));
  if (!device.open()) {
    error = device.errorDetail();
    return false;
  }
  const bool painted = paint(device);
  // A painter that failed to finish may have written a part that still looks well.
  if (!painted) {
    device.close();
    error = device.errorDetail();
    if (error == device.errorText()) // no system reason: the painter itself gave up
      error += ": the drawing could not be finished";
    return false; // the device's destructor drops the temporary file
  }
  if (!device.commit()) {
    error = device.errorDetail();
    return false;
  }
  return true;
}

} // namespace refcalc::plot
