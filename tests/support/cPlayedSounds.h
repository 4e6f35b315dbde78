#pragma once
#include "support/cQuietSoundManager.h"
#include <vector>

// A sound manager that lists the files it was asked to play, in order.
class cPlayedSounds : public cQuietSoundManager
{
public:
    void playSound(const ruk::String& file) override { played.push_back(file); }
    std::vector<ruk::String> played;
};
