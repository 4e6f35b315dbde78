#pragma once
// The kit's inside: an effect file's emitter descriptions and the emitters made from them.
#include "render/pyro/pyro.h"
#include <string>
#include <vector>

namespace PyroParticles
{
class cLibrary;
class cPyroFile;

struct sEmitterDesc
{
    std::string name;
    int texture = -1; // index into the file's textures; -1 draws untextured
    float rate = 10;  // particles per second
    float life = 1;   // seconds
    float speedMin = 0, speedMax = 0;
    float direction = 0; // degrees, 0 along +x, 90 along +y (down the screen)
    float spread = 360;  // degrees around the direction
    float gravityX = 0, gravityY = 0;
    PyroGraphics::CColor colourStart{1, 1, 1, 1}, colourEnd{1, 1, 1, 0};
    float sizeStart = 8, sizeEnd = 8;
    int blendSource = PyroGraphics::BLEND_SRC_ALPHA, blendDestination = PyroGraphics::BLEND_INV_SRC_ALPHA;
    int maxParticles = 256;
};

class cEmitter : public IPyroParticleEmitter
{
public:
    cEmitter(cLibrary& library, cPyroFile& file, const sEmitterDesc& desc);

    const char* GetName() const override { return m_desc.name.c_str(); }
    void Update(float dt) override;
    void Render() override;
    void Restart() override;
    void Emit(float x, float y, int count) override;
    void Move(float x, float y) override;
    void Place(float x, float y) override
    {
        m_placeX = x;
        m_placeY = y;
    }
    void Scale(float factor) override { m_scale = factor; }
    void SetEmitting(bool emitting) override { m_emitting = emitting; }
    int GetParticleCount() const override { return int(m_particles.size()); }
    float GetAge() const override { return m_age; }
    bool GetBounds(float& left, float& top, float& right, float& bottom) const override;

private:
    struct sParticle
    {
        float x, y, vx, vy, age;
    };

    float random();
    // Half the side of a particle of that age.
    float halfSize(float age) const;

    cLibrary& m_library;
    cPyroFile& m_file;
    const sEmitterDesc& m_desc;
    std::vector<sParticle> m_particles;
    float m_x = 0, m_y = 0;
    float m_placeX = 0, m_placeY = 0;
    float m_scale = 1;
    float m_age = 0;
    float m_pending = 0;
    bool m_emitting = true;
    uint32_t m_seed = 0x9E3779B9u;
};
}
