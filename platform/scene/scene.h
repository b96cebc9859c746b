#pragma once
// Named screens with the platform's lifecycle. Events come in this order:
//   gotoScene(B) from A:  A.hideWill -> B.create (first time) -> B.showWill -> transition
//                         -> A.hideDid -> B.showDid
//   removeScene(A):       A.destroy (its view group is deleted)
//   showOverlay(O):       O.create -> O.showWill -> transition -> O.showDid
//   hideOverlay:          O.hideWill -> transition -> O.hideDid -> O.destroy
// The leaving screen's "will" comes first, so the coming screen's "will" has the last
// word on shared things (the header, the text fields). An overlay is never kept: hiding it
// removes it. A modal overlay swallows every touch outside its own objects. Touches are
// not held back during a transition: the coming screen takes them from its first frame. Going to a scene or opening an
// overlay while a transition runs ends that transition at once (its "did" events fire first); going to a scene while an
// overlay shows closes the overlay at once. Going to the current scene does nothing. The back key goes to the screen on
// top (goBack). With Effect::None or a time of 0 every event fires before the call returns.
#include "platform/display/display.h"
#include "platform/scene/tween.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>

namespace platform {

using SceneParams = QVariantMap;

// SlideLeft brings the new screen in from the right and pushes the old one out to the left
// (forward); SlideRight the other way; SlideUp / SlideDown likewise from below / above. The
// From... effects slide the new screen in over the old one, which stays. Fade shows the old
// screen fading out, then the new one fading in; CrossFade does both at once. Hiding an
// overlay, a slide leaves in the direction it names, a From... effect goes back where it
// came from, and the fades fade it out.
enum class Effect {
    None,
    Fade,
    SlideLeft,
    SlideRight,
    SlideUp,
    SlideDown,
    FromRight,
    FromLeft,
    FromTop,
    FromBottom,
    CrossFade
};

struct Transition {
    Effect effect = Effect::None;
    double time = 0; // ms
};

class SceneManager;

class Scene {
public:
    virtual ~Scene() = default;
    Group* view() const { return m_view; }
    QString name() const { return m_name; }
    SceneManager* manager() const { return m_manager; }

    virtual void create(const SceneParams&) { }
    virtual void showWill(const SceneParams&) { }
    virtual void showDid(const SceneParams&) { }
    virtual void hideWill() { }
    virtual void hideDid() { }
    virtual void destroy() { }
    // The back key, sent by SceneManager::goBack: true when the scene went back itself
    // (closed what it has open, left for the page before); false hands it on.
    virtual bool goBack() { return false; }

private:
    friend class SceneManager;
    QPointer<Group> m_view;
    QString m_name;
    SceneManager* m_manager = nullptr;
};

class Stage;

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    SceneManager(Stage& stage, Clock& clock, Tweens& tweens);
    ~SceneManager();

    void registerScene(const QString& name, Factory f);
    // Shows a scene, creating it when it does not exist. Scenes live until removed.
    void gotoScene(const QString& name, Transition t = {}, const SceneParams& params = {});
    void showOverlay(const QString& name, Transition t = {}, bool modal = false, const SceneParams& params = {});
    void hideOverlay(Transition t = {});
    // Creates a scene without showing it (its view stays hidden), so that it can build and
    // load meanwhile; the scene it was already. Shown later, it gets only the show events.
    Scene* prepareScene(const QString& name, const SceneParams& params = {});
    // Destroys a scene that is not showing; the current scene cannot be removed.
    void removeScene(const QString& name);
    void removeAll(); // every scene but the current one

    // The go-back request of the back key, in the manner of a scene stack: first to the
    // overlay, then to the scene under it, each only once its show transition has ended (a
    // screen still coming in leaves back to the one it replaces). True when one went back.
    bool goBack();
    // The scene goBack() asks first, or empty.
    QString backTarget() const;

    QString currentSceneName() const;
    QString overlayName() const;             // empty when none
    Scene* scene(const QString& name) const; // existing scene or nullptr
    bool isRegistered(const QString& name) const;
    bool isTransitioning() const;

    // The layer that holds scene views (below the app's persistent frame when there is one).
    Group* layer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
