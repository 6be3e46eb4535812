// The instrument-settings list's row menu and commands: adding,
// duplicating, deleting and purging settings, muting and soloing all, and
// the dialogs that change a setting's module, channel, instrument or KEY.
#include "qocGuiwInstSettings.h"

bool qocGuiwInstSettings::runCommand(int, int, int) { return false; }
bool qocGuiwInstSettings::showRowMenu(int) { return false; }
bool qocGuiwInstSettings::changeInstrument(int) { return false; }
bool qocGuiwInstSettings::openChannelParameters(int) { return false; }
bool qocGuiwInstSettings::openAmbience(int) { return false; }
bool qocGuiwInstSettings::changeModuleAndChannel(int) { return false; }
bool qocGuiwInstSettings::changeKeyFromList(int) { return false; }
bool qocGuiwInstSettings::selectKeyNumber(int) { return false; }
bool qocGuiwInstSettings::addSetting(int, bool) { return false; }
bool qocGuiwInstSettings::duplicateSetting(int) { return false; }
bool qocGuiwInstSettings::deleteSetting(int) { return false; }
bool qocGuiwInstSettings::deleteUnusedSettings() { return false; }
bool qocGuiwInstSettings::setMuteAll(bool) { return false; }
bool qocGuiwInstSettings::setSoloAll(bool) { return false; }
bool qocGuiwInstSettings::isSettingUsed(const qocPartSound*) { return false; }
bool qocGuiwInstSettings::releaseSetting(qocPartSound*) { return false; }
bool qocGuiwInstSettings::refreshAndSelect(qocPartSound*) { return false; }
bool qocGuiwInstSettings::afterPerformanceValue(int) { return false; }
