#pragma once
// The value parsers of every reader of texts (XML attributes and element texts, settings,
// constants, profile properties). The variable comes in holding its default; a text that
// is empty or does not parse leaves it unchanged.
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <OgreMath.h>

namespace ruk
{
// The text in lower case (ASCII letters only).
String lowerCase(String text);

ULong& fromString(ULong& value, const String& text);
Float& fromString(Float& value, const String& text);
// True for a text beginning (in any case) with "true", "yes", "1" or "on"; false for
// "false", "no", "0" or "off".
Bool& fromString(Bool& value, const String& text);
Int& fromString(Int& value, const String& text);
UInt& fromString(UInt& value, const String& text);
Long& fromString(Long& value, const String& text);
UInt16& fromString(UInt16& value, const String& text);
double& fromString(double& value, const String& text);
// "x y z"; with three words a word that is no number keeps its component.
Vector3& fromString(Vector3& value, const String& text);
// "x y width height"; with four words a word that is no number keeps its part.
cRect& fromString(cRect& value, const String& text);
Ogre::Degree& fromString(Ogre::Degree& value, const String& text);
// "x y"; with two words a word that is no number keeps its component.
Vector2& fromString(Vector2& value, const String& text);

Vector2& fromString(Vector2& value, const UTFString& text);
Vector3& fromString(Vector3& value, const UTFString& text);
cRect& fromString(cRect& value, const UTFString& text);
ULong& fromString(ULong& value, const UTFString& text);
Float& fromString(Float& value, const UTFString& text);
Bool& fromString(Bool& value, const UTFString& text);
Int& fromString(Int& value, const UTFString& text);
UInt& fromString(UInt& value, const UTFString& text);
Long& fromString(Long& value, const UTFString& text);
UInt16& fromString(UInt16& value, const UTFString& text);
Ogre::Degree& fromString(Ogre::Degree& value, const UTFString& text);
double& fromString(double& value, const UTFString& text);
// Any text: the value becomes its UTF-8 form.
String& fromString(String& value, const UTFString& text);
// Any text: the value becomes the text itself.
UTFString& fromString(UTFString& value, const UTFString& text);
// Hexadecimal ARGB ("AARRGGBB", "0xAARRGGBB"; up to six digits give an opaque RGB) when
// the text is one word longer than five characters, otherwise "r g b" or "r g b a"
// on the scale 0 to 1.
Color& fromString(Color& value, const UTFString& text);
}
