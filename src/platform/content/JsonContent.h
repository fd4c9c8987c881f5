#pragma once
// Scenes and templates from JSON files under an assets folder (format: docs/content.md).
//   assets/scenes/<name>.json            a scene
//   assets/scenes/build-order.json       scene names in build-index order
//   assets/resources/<path>.json         a template, loaded by resource path ("Bots/Dog")

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/ContentProvider.h"

namespace bl {

class JsonContent : public ContentProvider {
public:
    JsonContent(std::filesystem::path assetsDir, const ComponentRegistry& registry);

    void buildScene(Engine& engine, const std::string& name) override;
    std::optional<std::string> sceneNameAt(int buildIndex) const override;
    int buildIndexOf(const std::string& name) const override;
    GameObject* instantiate(Engine& engine, const std::string& path, Vec3 position, Quat rotation,
                            GameObject* parent) override;
    GameObject* copy(Engine& engine, const GameObject& original, Vec3 position, Quat rotation,
                     GameObject* parent) override;
    bool hasTemplate(const std::string& path) const override;

    // The scene's "environment" block (sky, light, fog), or null.
    const json& environment(const std::string& scene);
    // Loads every scene and template without running anything; one line per problem found.
    std::vector<std::string> checkAll(Engine& scratch);

    const ComponentRegistry& registry() const { return registry_; }
    const std::filesystem::path& assetsDir() const { return dir_; }
    std::filesystem::path scenePath(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& path) const;

    // The path of names from the root to `object` ("Canvas/screenGame").
    static std::string pathOf(const GameObject& object);

private:
    const json& document(const std::filesystem::path& file);
    SceneBuilder::TemplateLoader templateLoader();
    std::vector<std::string> loadBuildOrder() const;
    void buildSceneObjects(SceneBuilder& b, const std::filesystem::path& file);
    // Maps each original of a copied tree to its copy, so references inside it follow the copy.
    static void mapCopies(SceneBuilder& b, const GameObject& original, GameObject& root);

    std::filesystem::path dir_;
    const ComponentRegistry& registry_;
    std::map<std::filesystem::path, json> documents_;
    std::vector<std::string> buildOrder_;
};

// Reads a field of a live component by path ("playerInfo.XP", "points[2].x"); null when absent.
json readFieldPath(const ComponentRegistry& registry, const Component& c, const std::string& path);

}  // namespace bl
