/*
 * Starts a command at id -1, which addCommand then overwrites.
 */
#include "qocShortcutCommand.h"

qocShortcutCommand::qocShortcutCommand() : id(-1) {}

qocShortcutCommand::~qocShortcutCommand() {}
