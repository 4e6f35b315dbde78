#pragma once
// Every direct call into the operating system, apart from what OGRE and OIS do.
#include "core/rukTypes.h"

namespace ruk
{
String getResourceRoot();
// The per-user data folder ($XDG_DATA_HOME, else ~/.local/share), without a trailing slash.
// Throws when the system names no such folder.
UTFString getWritableDir();
// The writable folder for a shared folder name: an absolute name is the folder itself.
String makeWritableDir(const String& sharedDir);
Float getContentScale();
Int getDeviceOrientation();
void sleep(Int milliseconds);
void setIdleAllowed(Bool allowed);
// Opens an http or https address in the user's browser; anything else is refused.
void openUrl(const UTFString& target);
Vector2 adjustWindowSize(const Vector2& client);
Vector2 getMonitorSize();
void setWindowIcon(Int iconId);
void setWindowTitle(const UTFString& title);
// Shows a modal message box; without a display the message goes to standard error.
void showMessageBox(const UTFString& caption, const UTFString& text);
typedef void (*fMessageBox)(const UTFString& caption, const UTFString& text);
// Puts another function in the message box's place (tests watch what a player is told);
// null brings the message box back.
void replaceMessageBox(fMessageBox messageBox);
// The caption and the text looked up in the localised strings, then shown in a message box.
void tellPlayer(const UTFString& caption, const UTFString& text);
void showErrorMessage(const String& text, Bool details);
Bool findRunningInstance(const String& applicationId);
// The X11 window class of the render window of an application.
String getWindowClassName(const String& applicationId);
}
