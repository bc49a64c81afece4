#include "app/services/myapp.h"

#include "app/services/storage.h"

#include <QUuid>

void TMyApp::InitStorage(TStorage* appStorage, TStorage* companyStorage) {
  FAppStorage = appStorage;
  FCompanyStorage = companyStorage;
}

void TMyApp::LoadFromStorage() {
  const QString key = QString::fromUtf16(kMachineIDKey);
  MachineID = FCompanyStorage ? FCompanyStorage->ReadString(key, QString()) : QString();
  if (MachineID.isEmpty()) SetMachineID();
}

void TMyApp::SetMachineID() {
  // The GUID's 32 digits without braces or dashes, upper case.
  MachineID = QUuid::createUuid().toString(QUuid::Id128).toUpper();
  if (FCompanyStorage) {
    FCompanyStorage->WriteString(QString::fromUtf16(kMachineIDKey), MachineID);
    FCompanyStorage->Flush();
  }
}

QString TMyApp::Caption() const { return Name + QStringLiteral(" (") + Version + u')'; }

TMyApp& MyApp() {
  // Never freed: windows and unit finalizations may still ask for it at exit.
  static TMyApp* app = new TMyApp();
  return *app;
}
