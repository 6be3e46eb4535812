#include "suModuleFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(suModuleFolder, TheModuleFolderLiesBelowTheBaseFolder) {
  const struct {
    const char* base;
    const char* folder;
  } rows[] = {{"C:\\Users\\me\\qomva", "C:\\Users\\me\\qomva\\module"}, {"", "\\module"}, {"D:\\ｻｳﾝﾄﾞ", "D:\\ｻｳﾝﾄﾞ\\module"}};
  suModuleFolder modules;
  EXPECT_EQ(std::string(modules.folder.text()), "");
  for (const auto& row : rows) {
    EXPECT_TRUE(modules.setBaseFolder(row.base));
    // A second call replaces the folder, never appends to it.
    EXPECT_EQ(std::string(modules.folder.text()), row.folder) << row.base;
  }
}

// The program-wide folder set is the installed one until it goes away;
// another set going away leaves it installed.
TEST(suModuleFolder, DestroyingTheInstalledSetUninstallsIt) {
  suModuleFolder* before = suModuleFolder::install(nullptr);
  {
    suModuleFolder modules;
    suModuleFolder::install(&modules);
    { suModuleFolder other; }
    EXPECT_EQ(suModuleFolder::instance(), &modules);
  }
  EXPECT_EQ(suModuleFolder::instance(), nullptr);
  suModuleFolder::install(before);
}
