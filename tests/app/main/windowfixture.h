#pragma once
// The main window over a session fixture: settings in the test's own folder, a program
// folder holding (empty) PDF-library modules, and the texts the code builds the windows with.

#include "app/main/fmmain.h"
#include "app/services/businessmodel.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/app/support/envscope.h"

#include <QDir>
#include <QFile>

#include <memory>

class WindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    InitializeBusinessModel();
    env.Set("XDG_CONFIG_HOME", (folder + "/config").toLocal8Bit());
    programFolder = folder + "/program/";
    QDir().mkpath(programFolder);
    for (const QString& f : TfmMain::PDFLibraryFiles()) QFile(programFolder + f).open(QIODevice::WriteOnly);
    // The texts of the code, whatever an earlier test chose.
    Translator().SetLanguage(QStringLiteral("default"));
  }
  void TearDown() override {
    FinalizeTranslator();
    AssignStorageFiles(QString());
    SessionTest::TearDown();
  }
  std::unique_ptr<TfmMain> Create(const QStringList& args = {}) {
    TMainWindowSetup setup;
    setup.Arguments = args;
    setup.ProgramFolder = programFolder;
    return std::make_unique<TfmMain>(std::move(setup));
  }
  EnvScope env;
  QString programFolder;
};
