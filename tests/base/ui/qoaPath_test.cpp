#include <gtest/gtest.h>

#include "qoaPath.h"

namespace {

TEST(qoaPath, FoldersOfBothSides) {
  qoaPath paths;
  paths.installFolder = "C:\\prog";
  paths.homeFolder = "D:\\home";
  paths.soundFolder = "E:\\vqs";
  struct Case {
    int kind;
    bool system;
    const char* folder;
  } cases[] = {
      {0, false, "C:\\prog"},
      {5, true, "C:\\prog\\system\\menu-user"},
      {5, false, "D:\\home\\menu"},
      {9, true, "D:\\home"},
      {10, true, "D:\\home\\config"},
      {11, true, "C:\\prog\\system\\setting"},
      {11, false, "D:\\home\\setting"},
      {27, false, "D:\\home\\backup"},
      {31, true, "C:\\prog\\system\\vqs"},
      {32, false, "E:\\vqs\\inst\\Work Preset"},
      {35, false, "E:\\vqs\\ir"},
      {36, false, "C:\\prog"},
      {-1, true, "C:\\prog"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paths.folder(c.kind, c.system), c.folder) << c.kind << " " << c.system;
  }
  EXPECT_EQ(paths.path(10, "hist-score.txt", false), "D:\\home\\config\\hist-score.txt");
}

TEST(qoaPath, DefaultSoundEnvironmentFile) {
  qoaPath paths;
  EXPECT_EQ(paths.defaultSoundEnvFile().length(), 0);
  EXPECT_EQ(paths.folder(30, false).length(), 0);
  EXPECT_EQ(paths.path(30, "a", false), "\\a");
  paths.homeFolder = "D:\\home";
  EXPECT_EQ(paths.defaultSoundEnvFile(), "D:\\home\\config\\0035.zkw-def");
}

}  // namespace
