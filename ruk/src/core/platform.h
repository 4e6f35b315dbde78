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
void showMessageBox(const UTFString& caption, const UTFString& text);
void showErrorMessage(const String& text, Bool details);
Bool findRunningInstance(const String& applicationId);
// The X11 window class of the render window of an application.
String getWindowClassName(const String& applicationId);
}
