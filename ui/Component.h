#pragma once
// The component tree: every component has a name and an owner that destroys
// it; controls also have a place on their form and paint themselves.

#include "ui/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Canvas;
class TForm;

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(TComponent const&) = delete;
    TComponent& operator=(TComponent const&) = delete;

    std::string const& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Creates a component owned (and later destroyed) by this one.
    template<class T>
    T& create_owned()
    {
        auto component = std::make_unique<T>(this);
        auto& result = *component;
        m_components.push_back(std::move(component));
        return result;
    }

private:
    std::string m_name;
    std::vector<std::unique_ptr<TComponent>> m_components;
};

// A visible part of a form, in the form's client coordinates.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);

    int Left() const { return m_bounds.left; }
    int Top() const { return m_bounds.top; }
    int Width() const { return m_bounds.width; }
    int Height() const { return m_bounds.height; }
    Rect BoundsRect() const { return m_bounds; }
    // Moves or resizes; the area left and the area taken are repainted.
    void SetBounds(Rect);

    TForm* Parent() const { return m_parent; }
    virtual void paint(Canvas&) const = 0;

protected:
    void invalidate() const;
    void invalidate(Rect) const;

private:
    friend class TForm;
    Rect m_bounds {};
    TForm* m_parent { nullptr };
};

}
