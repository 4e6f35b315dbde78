#include "Interface/iComics.h"

using namespace ruk;

namespace
{
class cNoComics : public iComics
{
public:
    Bool hasComics(Int) const override { return false; }
    // Null means there is no loading step to run.
    iLoading* prepare(Int) override { return nullptr; }
    void showComics() override {}
};

cNoComics g_none;
iComics* g_installed = nullptr;
}

iComics* iComics::instance() { return g_installed ? g_installed : &g_none; }

void iComics::install(iComics* comics) { g_installed = comics; }
