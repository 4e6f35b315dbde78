#pragma once
#include "resources/cResourceManager.h"

// The resource manager with real groups but without a render system's texture manager:
// releasing the unused textures and returning the free heap are only counted.
class cNoTextureResources : public ruk::cResourceManager
{
public:
    void unloadUnusedTextures() override { ++releases; }
    void returnFreeHeap() override { ++heap_returns; }
    int releases = 0;
    int heap_returns = 0;
};
