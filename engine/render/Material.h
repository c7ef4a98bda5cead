#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The surface program a material is drawn with. The decal programs paint blood whose shape
// follows the material's named floats at run time (see GlDecalShaders): "Pool" spreads over a
// floor with "_MeshScale" and keeps a wet depth with "_Depth1" and "_Depth2"; "Drip" runs down a
// wall with "_YOffset" and dries with "_BloodDrying".
enum class SurfaceShader { Standard, Pool, Drip };

// How a surface looks: a colour, a texture (procedural by name, or a picture file), emission,
// smoothness, and the flags that pick how it is drawn. Loaded from content/materials/<name>.json
// by MaterialLibrary and shared by every renderer that names it; MeshRenderer::material() hands
// out a renderer's own copy for changes that must not reach the others.
//
// Named properties, as effects address them at run time: colours "_Color" (the Color) and
// "_EmissionColor"; floats "_Smoothness" (also "_Glossiness"), "_EmissionStrength" and "_Fade" (0..1: fades a
// transparent material out); any other name is stored and can be read back (the blur's
// "_BlurScale", decals' "_Depth1"...).
class Material {
public:
    Material();
    explicit Material(std::string name);
    // A copy is a new material (own id) with the same settings: "<name> (Instance)".
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& name() const { return name_; }
    // Distinct for every material object; the renderer batches by it.
    std::uint64_t id() const { return id_; }

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    const Color& emissionColor() const { return emission_; }
    void setEmissionColor(const Color& c) { emission_ = c; }
    float smoothness() const { return smoothness_; }
    void setSmoothness(float s);
    // Multiplies the emission in linear light: above 1 a bulb or a flame glows past white (and
    // blooms). Named property "_EmissionStrength".
    float emissionStrength() const { return emissionStrength_; }
    void setEmissionStrength(float s);

    // Procedural texture name or a picture path below content/textures/ (see MaterialLibrary).
    const std::string& textureName() const { return texture_; }
    void setTextureName(std::string name) { texture_ = std::move(name); }
    std::uint32_t textureSeed() const { return textureSeed_; }
    void setTextureSeed(std::uint32_t seed) { textureSeed_ = seed; }
    // UV multiplier on top of the renderer's TextureScale (repeats per unit of UV).
    const Vec2& tiling() const { return tiling_; }
    void setTiling(const Vec2& t) { tiling_ = t; }

    // Run-time textures that replace the named one: a 2D-renderer texture (a downloaded
    // picture) or a render target's (a book page a camera draws into). Setting one clears the
    // other; none returns to the named texture.
    void setTexture(TextureHandle texture);
    void setRenderTarget(RenderTargetHandle target);
    TextureHandle textureOverride() const { return textureOverride_; }
    RenderTargetHandle renderTargetOverride() const { return targetOverride_; }

    SurfaceShader shader() const { return shader_; }
    void setShader(SurfaceShader shader) { shader_ = shader; }

    bool unlit() const { return unlit_; }
    void setUnlit(bool on) { unlit_ = on; }
    bool transparent() const { return transparent_ || additive_; }
    void setTransparent(bool on) { transparent_ = on; }
    // Adds its light to what lies behind (glows, flames, a portal's layers): drawn with the
    // transparent surfaces, its alpha scaling how much it adds.
    bool additive() const { return additive_; }
    void setAdditive(bool on) { additive_ = on; }
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }
    // Blocks the light of shadow-casting lights (transparent and unlit surfaces never do): off
    // for window glass, which the moon shines through.
    bool castsShadows() const { return castsShadows_ && !transparent() && !unlit_; }
    void setCastsShadows(bool on) { castsShadows_ = on; }

    // Named properties (see the class comment). Unknown names read as 0 / black.
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    bool hasFloat(std::string_view name) const;
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, const Color& value);
    bool hasColor(std::string_view name) const;

    // 1 - "_Fade", clamped: what the renderer multiplies alpha by.
    float opacityScale() const;

private:
    static std::uint64_t nextId();

    std::string name_;
    std::uint64_t id_;
    Color color_ = Color::white;
    Color emission_ = Color::black;
    float smoothness_ = 0.1f;
    float emissionStrength_ = 1.0f;
    std::string texture_ = "white";
    std::uint32_t textureSeed_ = 0;
    Vec2 tiling_{1.0f, 1.0f};
    TextureHandle textureOverride_;
    RenderTargetHandle targetOverride_;
    SurfaceShader shader_ = SurfaceShader::Standard;
    bool unlit_ = false;
    bool transparent_ = false;
    bool additive_ = false;
    bool doubleSided_ = false;
    bool castsShadows_ = true;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

} // namespace engine
