#pragma once
// The level save as a file: its trailer, and the checks every reader makes before it uses
// any item of it.
#include "core/rukTypes.h"

class cByteWriter;

// The trailer after the last item: a tag, the format version and the CRC-32 of every byte
// before the CRC.
const size_t LEVEL_SAVE_TRAILER_SIZE = 12;

void appendLevelSaveTrailer(cByteWriter& out);
// Reads the whole file into bytes; what keeps it from being a level save (it can't be
// opened or read, or it is too short for a head and a trailer), empty when nothing does.
ruk::String readLevelSaveFile(const ruk::String& path, ruk::String& bytes);
// What is wrong with the trailer of a save read whole (its tag, its format version, its
// checksum), empty when it holds.
ruk::String levelSaveTrailerFault(const ruk::String& bytes);
// The file read whole and its trailer checked: what is wrong, empty when nothing is.
ruk::String readCheckedLevelSave(const ruk::String& path, ruk::String& bytes);
// The checksum the trailer of a save read whole holds.
ruk::UInt levelSaveChecksum(const ruk::String& bytes);
// A refused save is logged with its file's name and what is wrong, and kept beside as
// ".damaged", where it is never offered again; then tells what happens instead.
void setLevelSaveAside(const ruk::String& path, const ruk::String& what, const ruk::String& outcome);
