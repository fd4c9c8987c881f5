#pragma once
// What a component class's content check may do once a scene or template is built and its
// references resolved: refuse the component at the place of one of its fields, look up the
// component classes, and ask what a template holds. A check runs for a run and --check alike.

#include <string>

namespace bl {

class ComponentRegistry;

class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    // Refuses the content, naming the file and place that set `field` ("onClick/2/call").
    [[noreturn]] virtual void fail(const std::string& field, const std::string& problem) const = 0;
    virtual const ComponentRegistry& registry() const = 0;
    // Whether the template at `path` (its own templates included) holds an object tagged `tag`,
    // or a component of the class named `type`.
    virtual bool templateHasTag(const std::string& path, const std::string& tag) = 0;
    virtual bool templateHasComponent(const std::string& path, const std::string& type) = 0;
};

}  // namespace bl
