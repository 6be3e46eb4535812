// The rack's MIDI modules travel in a sound environment file: read back
// onto the definitions of the module folder with their labels, the slot
// that was current current again, and a definition gone missing replaced
// by the "MIDI" module after a warning.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../sound/rack/suTestModuleFolder.h"
#include "../model/qocScoreTestEnv.h"
#include "muiSlotMidi.h"
#include "qoMessageBox.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"

namespace docModulesTest {

std::vector<std::string> g_docModulesBoxes;
int recordDocModulesBox(HWND__*, const char* text, const char*, unsigned) {
  g_docModulesBoxes.push_back(text);
  return IDOK;
}

class qofDocModulesTest : public qocScoreTestEnv {
protected:
  void TearDown() override {
    DeleteFileA(path().c_str());
    qocScoreTestEnv::TearDown();
  }
  std::string path() const { return home + "\\modules.zkw"; }
  static std::vector<std::string> labels(const suRack& rack) {
    std::vector<std::string> out;
    for (int i = 0; i < rack.moduleCount(); ++i) {
      const muiSlotMidi* slot = rack.moduleSlotAt(i);
      out.push_back(std::string(slot->moduleName().text()) + "/" + slot->labelText().text());
    }
    return out;
  }
};

TEST_F(qofDocModulesTest, SoundEnvironmentKeepsModulesLabelsAndTheCurrentSlot) {
  RackModuleFolder folder;
  folder.write("sc", "SC-88", "SC", 2);
  std::string xgPath = folder.write("xg", "MU-80", "XG", 1);
  folder.write("gm", "MS-GS", "MIDI", 1);
  suRack* rack = suRack::instance();
  ASSERT_TRUE(rack->reloadDefinitions());
  rack->removeAllModules();
  rack->addModule(qoStr("SC-88"));
  muiSlotMidi* xg = rack->addModule(qoStr("MU-80"));
  muiSlotMidi* second = rack->addModule(qoStr("SC-88"));
  ASSERT_NE(second, nullptr);
  second->label.text = "Strings";
  second->label.autoLabel = 0;
  rack->setCurrentModuleSlot(xg);
  const std::vector<std::string> saved = {"SC-88/SC", "MU-80/XG", "SC-88/Strings"};
  ASSERT_EQ(labels(*rack), saved);
  ASSERT_EQ(qofDocWriter().writeSoundEnv(path().c_str()), 0);
  EXPECT_EQ(rack->moduleSettings.count(), 2);

  ASSERT_EQ(qofDocReader().readSoundEnv(nullptr, path().c_str()), 0);
  EXPECT_EQ(labels(*rack), saved);
  ASSERT_NE(rack->currentModuleSlot, nullptr);
  EXPECT_EQ(rack->currentModuleSlot, rack->moduleSlotAt(1));
  EXPECT_EQ(rack->currentModuleLabel, qoStr("XG"));
  EXPECT_EQ(rack->moduleSlotAt(2)->portCount(), 2);

  // The "XG" definition goes: its module comes back as the "MIDI" one,
  // labelled as it was, after the warning.
  ASSERT_TRUE(DeleteFileA(xgPath.c_str()));
  folder.files.erase(folder.files.begin() + 1);
  ASSERT_TRUE(rack->reloadDefinitions());
  ASSERT_TRUE(qoMessageBox::open("qomva"));
  qoMessageBoxFn before = qoMessageBoxInstall(recordDocModulesBox);
  g_docModulesBoxes.clear();
  EXPECT_EQ(qofDocReader().readSoundEnv(nullptr, path().c_str()), 0);
  qoMessageBoxInstall(before);
  qoMessageBox::close();
  EXPECT_EQ(labels(*rack), (std::vector<std::string>{"SC-88/SC", "MS-GS/XG", "SC-88/Strings"}));
  EXPECT_EQ(g_docModulesBoxes, (std::vector<std::string>{"音源定義「 MU-80 」が見つかりません。"}));
  rack->removeAllModules();
}

}  // namespace docModulesTest
