#pragma once
#include "resources/cResourceManager.h"

// The resource manager with real groups but without a render system's texture manager:
// releasing the unused textures is only counted.
class cNoTextureResources : public ruk::cResourceManager
{
public:
    void unloadUnusedTextures() override { ++releases; }
    int releases = 0;
};
