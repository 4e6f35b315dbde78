#pragma once
#include "core/rukTypes.h"

class iLoading;

// What a level asks of the comic strips before the comic player exists. The game reaches
// it through instance(), which answers a player that has no comic until one is installed.
class iComics
{
public:
    virtual ~iComics() {}

    // Whether the comic of that number can be shown.
    virtual ruk::Bool hasComics(ruk::Int comic) const = 0;
    // Readies the comic; returns its loading step for the loading screen, which runs it
    // before the level's own steps.
    virtual iLoading* prepare(ruk::Int comic) = 0;
    // Plays the prepared comic.
    virtual void showComics() = 0;

    // The installed player, or the one without comics; never null.
    static iComics* instance();
    // Installs a player (null puts back the one without comics); the caller keeps ownership.
    static void install(iComics* comics);
};
