#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Writes the text as a whole UTF-8 file without byte-order mark, creating the missing
// folders on the way. The new content goes to a temporary file beside the target that
// then replaces it, so a failed write leaves the previous file as it was. False (with
// the reason logged) when the file could not be written.
Bool saveTextFile(const String& path, const UTFString& text);
// The same for a text already in UTF-8, written byte for byte.
Bool saveUtf8TextFile(const String& path, const String& utf8);
// The bytes as the whole file, the same way; false with the reason (nothing logged).
Bool writeFileReplacing(const String& path, const String& bytes, String& reason);
// Whether writeFileReplacing waits for the disk before and after the rename (the default).
// Only a test that replaces thousands of files in a memory folder turns it off.
void setWritesSynced(Bool synced);
// Takes the place of the disk for writeFileReplacing, and so for every whole-file write:
// the function writes the bytes as the whole file or answers false with the reason. Only a
// test that keeps its files in memory sets one; null gives the disk back.
typedef Bool (*fWholeFileWriter)(const String& path, const String& bytes, String& reason);
void setWholeFileWriter(fWholeFileWriter writer);
// Removes the temporary files that writes cut short (by a kill) left in the folder; each
// is logged.
void removeLeftTemporaries(const String& folder);
// The same as UTF-16 little-endian with its byte-order mark.
Bool saveTextFileUtf16(const String& path, const UTFString& text);
}
