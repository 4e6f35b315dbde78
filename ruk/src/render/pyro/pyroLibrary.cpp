#include "render/pyro/pyroEffect.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace PyroParticles
{
namespace
{
const uint32_t BATCH_SIZE = 512;
const uint32_t VERTEX_FORMAT = PyroGraphics::VF_POSITION | PyroGraphics::VF_DIFFUSE | PyroGraphics::VF_TEXCOORD;
const char* const DATA_MARK = "data";
// What one emitter may hold and emit per second; more is no effect but a stall.
const float MAX_PARTICLES = 100000;
const float MAX_RATE = 100000;
const float MAX_BLEND = PyroGraphics::BLEND_COUNT - 1;

struct sVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(sVertex) == 24, "the kit draws 24-byte vertices");

// One image stored inside the effect file.
class cImageBlob : public IPyroImageFile
{
public:
    cImageBlob(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}
    uint32_t GetSize() override { return m_size; }
    uint32_t Read(void* buffer, uint32_t size) override
    {
        const uint32_t count = std::min(size, m_size - m_position);
        std::memcpy(buffer, m_data + m_position, count);
        m_position += count;
        return count;
    }

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
};

[[noreturn]] void badFile(int line, const std::string& what)
{
    throw CPyroException("Bad effect file, line " + std::to_string(line) + ": " + what);
}
}

class cLibrary : public IPyroParticleLibrary
{
public:
    void Init(PyroGraphics::IDevice* device, int flags) override;
    void Done() override;
    IPyroFile* LoadPyroFile(IPyroFileIO* file) override;
    uint32_t GetParticleBatchSize() const override { return BATCH_SIZE; }

    PyroGraphics::IDevice* device() const { return m_device; }
    PyroGraphics::IVertexBuffer2* vertexBuffer() const { return m_vertexBuffer; }
    std::vector<sVertex>& staging() { return m_staging; }

private:
    PyroGraphics::IDevice* m_device = nullptr;
    PyroGraphics::IVertexBuffer2* m_vertexBuffer = nullptr;
    std::vector<sVertex> m_staging;
};

class cPyroFile : public IPyroFile
{
public:
    cPyroFile(cLibrary& library, std::vector<uint8_t> bytes);

    void CreateTextures() override;
    void DestroyTextures() override;
    void Delete() override { delete this; }
    int GetNumEmitters() const override { return int(m_emitters.size()); }
    IPyroParticleEmitter* GetEmitter(int index) override;
    IPyroParticleEmitter* CreateEmitter(const char* name) override;

    PyroGraphics::ITexture* texture(int index) const
    {
        return index >= 0 && size_t(index) < m_textures.size() ? m_textures[size_t(index)] : nullptr;
    }

private:
    struct sImage
    {
        std::string name;
        uint32_t offset, size;
    };

    ~cPyroFile() override;
    void parse();
    int findImage(const std::string& name) const;

    cLibrary& m_library;
    std::vector<uint8_t> m_bytes;
    std::vector<sImage> m_images;
    std::vector<PyroGraphics::ITexture*> m_textures;
    std::vector<sEmitterDesc> m_emitters;
    std::vector<std::unique_ptr<cEmitter>> m_ownEmitters;
};

IPyroParticleLibrary* CreateParticleLibrary(uint32_t version, int options)
{
    if (version != PYRO_SDK_VERSION)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "Incompatible Pyro.dll and SDK version (DLL = %d.%d.%d, SDK = %d.%d.%d)",
                      int(PYRO_SDK_VERSION >> 16), int((PYRO_SDK_VERSION >> 8) & 0xFF), int(PYRO_SDK_VERSION & 0xFF),
                      int(version >> 16), int((version >> 8) & 0xFF), int(version & 0xFF));
        throw CPyroException(text);
    }
    if (options != PYRO_OPTION_EXTERNAL_IMAGES)
        throw CPyroException("Unsupported particle library options " + std::to_string(options));
    return new cLibrary();
}

void DestroyParticleLibrary(IPyroParticleLibrary* library) { delete library; }

void cLibrary::Init(PyroGraphics::IDevice* device, int)
{
    Done();
    if (!device)
        throw CPyroException("No graphics device");
    PyroGraphics::IVertexBuffer2* buffer = nullptr;
    if (device->CreateVertexBuffer2(&buffer, BATCH_SIZE * 4, sizeof(sVertex), VERTEX_FORMAT, 0) != 0 || !buffer)
        throw PyroGraphics::CPyroGraphicsException("Can't create particle vertex buffer", -1);
    m_device = device;
    m_vertexBuffer = buffer;
    m_staging.resize(BATCH_SIZE * 4);
}

void cLibrary::Done()
{
    delete m_vertexBuffer;
    m_vertexBuffer = nullptr;
    m_device = nullptr;
}

IPyroFile* cLibrary::LoadPyroFile(IPyroFileIO* file)
{
    if (!m_device)
        throw CPyroException("The particle library is not initialised");
    const int size = file->Seek(0, 2);
    file->Seek(0, 0);
    if (size <= 0)
        throw CPyroException("Empty effect file");
    std::vector<uint8_t> bytes(size_t(size), 0);
    if (file->Read(bytes.data(), size) != size)
        throw CPyroException("Can't read effect file");
    return new cPyroFile(*this, std::move(bytes));
}

cPyroFile::cPyroFile(cLibrary& library, std::vector<uint8_t> bytes) : m_library(library), m_bytes(std::move(bytes))
{
    parse();
    for (const sEmitterDesc& desc : m_emitters)
        m_ownEmitters.emplace_back(new cEmitter(m_library, *this, desc));
}

cPyroFile::~cPyroFile() { DestroyTextures(); }

int cPyroFile::findImage(const std::string& name) const
{
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].name == name)
            return int(i);
    return -1;
}

// The header is text, one statement a line; after the line "data" follow the images'
// bytes in the order of their "texture" statements.
void cPyroFile::parse()
{
    const char* text = reinterpret_cast<const char*>(m_bytes.data());
    size_t position = 0;
    int line = 0;
    sEmitterDesc* emitter = nullptr;
    bool ended = false;
    while (position < m_bytes.size() && !ended)
    {
        const char* start = text + position;
        const void* newline = std::memchr(start, '\n', m_bytes.size() - position);
        const size_t length = newline ? size_t(static_cast<const char*>(newline) - start) : m_bytes.size() - position;
        std::istringstream statement(std::string(start, length));
        position += length + 1;
        ++line;

        std::string word;
        if (!(statement >> word) || word[0] == '#')
            continue;
        auto numbers = [&](std::initializer_list<float*> values) {
            for (float* value : values)
                if (!(statement >> *value) || !std::isfinite(*value))
                    badFile(line, "'" + word + "' needs " + std::to_string(values.size()) + " finite numbers");
        };
        if (line == 1)
        {
            if (word != "pyro")
                badFile(line, "not an effect file");
            continue;
        }
        if (word == DATA_MARK)
        {
            ended = true;
            continue;
        }
        if (word == "texture" && !emitter)
        {
            sImage image;
            if (!(statement >> image.name >> image.size))
                badFile(line, "'texture' needs a name and a byte count");
            m_images.push_back(image);
            continue;
        }
        if (word == "emitter")
        {
            m_emitters.emplace_back();
            emitter = &m_emitters.back();
            if (!(statement >> emitter->name))
                badFile(line, "'emitter' needs a name");
            continue;
        }
        if (!emitter)
            badFile(line, "'" + word + "' outside an emitter");
        sEmitterDesc& e = *emitter;
        float blend[2], count;
        if (word == "end")
            emitter = nullptr;
        else if (word == "texture")
        {
            std::string name;
            statement >> name;
            e.texture = findImage(name);
            if (e.texture < 0)
                badFile(line, "unknown texture '" + name + "'");
        }
        else if (word == "rate")
            numbers({&e.rate});
        else if (word == "life")
            numbers({&e.life});
        else if (word == "speed")
            numbers({&e.speedMin, &e.speedMax});
        else if (word == "direction")
            numbers({&e.direction});
        else if (word == "spread")
            numbers({&e.spread});
        else if (word == "gravity")
            numbers({&e.gravityX, &e.gravityY});
        else if (word == "colour")
            numbers({&e.colourStart.r, &e.colourStart.g, &e.colourStart.b, &e.colourStart.a, &e.colourEnd.r,
                     &e.colourEnd.g, &e.colourEnd.b, &e.colourEnd.a});
        else if (word == "size")
            numbers({&e.sizeStart, &e.sizeEnd});
        else if (word == "blend")
        {
            numbers({&blend[0], &blend[1]});
            if (std::min(blend[0], blend[1]) < 0 || std::max(blend[0], blend[1]) > MAX_BLEND)
                badFile(line, "out of range");
            e.blendSource = int(blend[0]);
            e.blendDestination = int(blend[1]);
        }
        else if (word == "max")
        {
            numbers({&count});
            if (count < 0 || count > MAX_PARTICLES)
                badFile(line, "out of range");
            e.maxParticles = int(count);
        }
        else
            badFile(line, "unknown statement '" + word + "'");
        if (e.life <= 0 || e.rate < 0 || e.rate > MAX_RATE || e.maxParticles < 0 || e.maxParticles > MAX_PARTICLES)
            badFile(line, "out of range");
    }
    if (!ended && !m_images.empty())
        badFile(line, "the images are missing");
    if (m_emitters.empty())
        badFile(line, "no emitter");

    size_t offset = position;
    for (sImage& image : m_images)
    {
        if (image.size > m_bytes.size() - std::min(offset, m_bytes.size()))
            throw CPyroException("Bad effect file: image '" + image.name + "' is cut short");
        image.offset = uint32_t(offset);
        offset += image.size;
    }
}

void cPyroFile::CreateTextures()
{
    DestroyTextures();
    PyroGraphics::IDevice* device = m_library.device();
    for (const sImage& image : m_images)
    {
        cImageBlob blob(m_bytes.data() + image.offset, image.size);
        CPyroImage pixels;
        if (!DecodeImage(blob, pixels))
            throw CPyroException("Can't decode image '" + image.name + "'");
        PyroGraphics::CBitmap* bitmap = nullptr;
        PyroGraphics::ITexture* texture = nullptr;
        if (device->CreateBitmap(&bitmap, pixels.pixels, pixels.width, pixels.height, 0) != 0)
            throw PyroGraphics::CPyroGraphicsException("Can't create bitmap", -1);
        const int result = device->CreateTexture(&texture, bitmap, 0);
        delete bitmap;
        if (result != 0)
            throw PyroGraphics::CPyroGraphicsException("Can't create texture", -1);
        m_textures.push_back(texture);
    }
}

void cPyroFile::DestroyTextures()
{
    for (PyroGraphics::ITexture* texture : m_textures)
        delete texture;
    m_textures.clear();
}

IPyroParticleEmitter* cPyroFile::GetEmitter(int index)
{
    return index >= 0 && size_t(index) < m_ownEmitters.size() ? m_ownEmitters[size_t(index)].get() : nullptr;
}

IPyroParticleEmitter* cPyroFile::CreateEmitter(const char* name)
{
    for (const sEmitterDesc& desc : m_emitters)
        if (desc.name == name)
            return new cEmitter(m_library, *this, desc);
    throw CPyroException(std::string("Emitter '") + name + "' not found");
}

cEmitter::cEmitter(cLibrary& library, cPyroFile& file, const sEmitterDesc& desc)
    : m_library(library), m_file(file), m_desc(desc)
{
    m_particles.reserve(size_t(desc.maxParticles));
}

float cEmitter::random()
{
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return float(m_seed & 0xFFFFFF) / float(0x1000000);
}

void cEmitter::Move(float x, float y)
{
    m_x = x;
    m_y = y;
}

void cEmitter::Restart()
{
    m_particles.clear();
    m_age = 0;
    m_pending = 0;
}

void cEmitter::Emit(float x, float y, int count)
{
    const float toRadians = 3.14159265f / 180.0f;
    for (int i = 0; i < count && int(m_particles.size()) < m_desc.maxParticles; ++i)
    {
        const float angle = (m_desc.direction + (random() - 0.5f) * m_desc.spread) * toRadians;
        const float speed = (m_desc.speedMin + (m_desc.speedMax - m_desc.speedMin) * random());
        m_particles.push_back(sParticle{x, y, std::cos(angle) * speed, std::sin(angle) * speed, 0});
    }
}

void cEmitter::Update(float dt)
{
    if (!(dt > 0))
        return;
    m_age += dt;
    for (size_t i = 0; i < m_particles.size();)
    {
        sParticle& p = m_particles[i];
        p.age += dt;
        if (p.age >= m_desc.life)
        {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.vx += m_desc.gravityX * dt;
        p.vy += m_desc.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        ++i;
    }
    if (m_emitting)
    {
        // Never more at once than the emitter may hold, whatever the step.
        m_pending = std::min(m_pending + m_desc.rate * dt, float(m_desc.maxParticles));
        const int count = int(m_pending);
        m_pending -= float(count);
        Emit(m_x, m_y, count);
    }
}

void cEmitter::Render()
{
    PyroGraphics::IDevice* device = m_library.device();
    if (m_particles.empty() || !device)
        return;
    device->SetBlending(m_desc.blendSource, m_desc.blendDestination);
    device->SetTexture(0, m_file.texture(m_desc.texture));

    std::vector<sVertex>& vertices = m_library.staging();
    const size_t batch = m_library.GetParticleBatchSize();
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t first = 0; first < m_particles.size(); first += batch)
    {
        const size_t quads = std::min(batch, m_particles.size() - first);
        for (size_t q = 0; q < quads; ++q)
        {
            const sParticle& p = m_particles[first + q];
            const float t = p.age / m_desc.life;
            const PyroGraphics::CColor& a = m_desc.colourStart;
            const PyroGraphics::CColor& b = m_desc.colourEnd;
            const PyroGraphics::CColor colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                              a.a + (b.a - a.a) * t};
            uint32_t packed = 0;
            device->ConvertColor(colour, &packed);
            const float half = halfSize(p.age);
            for (int k = 0; k < 4; ++k)
                vertices[q * 4 + size_t(k)] =
                    sVertex{m_placeX + (p.x + corners[k][0] * half) * m_scale,
                            m_placeY + (p.y + corners[k][1] * half) * m_scale, 0, packed,
                            corners[k][0] > 0 ? 1.0f : 0.0f, corners[k][1] > 0 ? 1.0f : 0.0f};
        }
        if (m_library.vertexBuffer()->Upload(vertices.data(), 0, uint32_t(quads * 4 * sizeof(sVertex)), 0) != 0)
            throw PyroGraphics::CPyroGraphicsException("Can't upload particles", -1);
        device->RenderQuads2(m_library.vertexBuffer(), 0, int(quads), 0);
    }
}

float cEmitter::halfSize(float age) const
{
    const float t = age / m_desc.life;
    return (m_desc.sizeStart + (m_desc.sizeEnd - m_desc.sizeStart) * t) * 0.5f;
}

bool cEmitter::GetBounds(float& left, float& top, float& right, float& bottom) const
{
    if (m_particles.empty())
        return false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < m_particles.size(); ++i)
    {
        const sParticle& p = m_particles[i];
        const float half = std::fabs(halfSize(p.age));
        minX = i ? std::min(minX, p.x - half) : p.x - half;
        minY = i ? std::min(minY, p.y - half) : p.y - half;
        maxX = i ? std::max(maxX, p.x + half) : p.x + half;
        maxY = i ? std::max(maxY, p.y + half) : p.y + half;
    }
    const float x0 = m_placeX + minX * m_scale, x1 = m_placeX + maxX * m_scale;
    const float y0 = m_placeY + minY * m_scale, y1 = m_placeY + maxY * m_scale;
    left = std::min(x0, x1);
    right = std::max(x0, x1);
    top = std::min(y0, y1);
    bottom = std::max(y0, y1);
    return true;
}
}
