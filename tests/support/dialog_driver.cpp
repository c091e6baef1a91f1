#include "support/dialog_driver.h"

namespace testing_support {

void SaveFileInDialog(QFileDialog& files, const QString& path) {
  const QFileInfo file(path);
  files.setDirectory(file.absolutePath());
  if (auto* field = files.findChild<QLineEdit*>("fileNameEdit")) {
    field->setText(file.fileName());
  } else {
    files.selectFile(path);
  }
  static_cast<QDialog&>(files).accept();  // the file dialog's own accept is protected
}

}  // namespace testing_support
