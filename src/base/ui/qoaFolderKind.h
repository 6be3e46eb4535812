#pragma once
// The folder kinds of the path service (qoaPath::folder). Most kinds exist on
// the install side (factory copies, system flag true) and on the user side
// below the home folder; kinds 31..35 on the user side lie below the sound
// source's folder. Any other value gives the install folder.

enum qoaFolderKind {
  folderInstall = 0,
  folderManual = 1,
  folderImage = 2,
  folderFonts = 3,
  folderMainSw = 4,
  folderUserMenu = 5,
  folderPullMenu = 6,
  folderMixer = 7,
  folderHome = 8,
  folderLog = 9,
  folderConfig = 10,
  folderSetting = 11,
  folderTemper = 12,
  folderScore = 13,
  folderSamples = 14,
  folderTemplate = 15,
  folderModule = 16,
  folderModuleDef = 17,
  folderExport = 18,
  folderPreset = 19,
  folderPresetSmf = 20,
  folderPresetWave = 21,
  folderPresetTitle = 22,
  folderPresetPart = 23,
  folderPresetPrint = 24,
  folderPresetDvp = 25,
  folderPresetArts = 26,
  folderBackup = 27,
  folderUserBackup = 28,
  folderInstallAlt = 29,
  folderSound = 30,
  folderSoundInst = 31,
  folderSoundWorkPreset = 32,
  folderSoundSystemPreset = 33,
  folderSoundWave = 34,
  folderSoundIr = 35,
};
