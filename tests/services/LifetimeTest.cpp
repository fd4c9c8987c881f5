#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "services/ArrayExtensions.h"
#include "services/Helper.h"
#include "services/IUpdatable.h"
#include "services/Lifetime.h"
#include "services/TimeManager.h"
#include "services/LifetimeComponent.h"

using namespace bl;
using namespace bl::LifetimeManagement;

namespace {

// Stand-ins shaped like the advert components: a controller that is also updatable, a manager,
// and a class below the controller.
struct Controller : LifetimeComponent, TimeManagement::IUpdatable {
    // Null until a test sets it. Adding the component already runs Construct, so note has to cope
    // with a missing list.
    std::vector<std::string>* hooks = nullptr;
    void OnUpdate() override {}
    void Construct() override { note("Construct"); }
    void Initialize() override { note("Initialize"); }
    void Dispose() override { note("Dispose"); }
    void note(const char* what) {
        if (hooks) hooks->push_back(what);
    }
};
struct Manager : LifetimeComponent {};
struct SubController : Controller {};
// Not in the catalogue; a plain object, so that nothing announces it again at shutdown.
struct Stranger : ILifetimeConstructable {
    void SubscribeConstructed(ConstructedCallback::Entry) override {}
    void UnsubscribeConstructed(const ConstructedCallback::Key&) override {}
    void FireConstructedEvent() override { Lifetime::OnConstructed(*this); }
};

// Bases and interfaces come before the types that name them, because the links are pointers to
// entries already added. The order also shows in the results: Controller before Manager here gives
// the same order of child nodes and of cached lookups.
TypeCatalogue makeCatalogue() {
    TypeCatalogue c;
    const TypeInfo& base = c.addInterface<ILifetimeBase>("ILifetimeBase");
    const TypeInfo& con = c.addInterface<ILifetimeConstructable>("ILifetimeConstructable", {&base});
    const TypeInfo& ini = c.addInterface<ILifetimeInitializable>("ILifetimeInitializable", {&base});
    const TypeInfo& dis = c.addInterface<ILifetimeDisposable>("ILifetimeDisposable", {&base});
    const TypeInfo& life = c.addInterface<ILifetime>("ILifetime", {&con, &ini, &dis, &base});
    const TypeInfo& upd = c.addInterface<TimeManagement::IUpdatable>("IUpdatable");
    const TypeInfo& component = c.addClass<Component>("Component", nullptr);
    const TypeInfo& lc = c.addClass<LifetimeComponent>("LifetimeComponent", &component, {&life});
    const TypeInfo& ctrl = c.addClass<Controller>("Controller", &lc, {&upd});
    c.addClass<Manager>("Manager", &lc);
    c.addClass<SubController>("SubController", &ctrl);
    return c;
}

struct LifetimeTest : ::testing::Test {
    Engine engine;
    TypeCatalogue catalogue = makeCatalogue();
    Lifetime* registry = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        // The registry exists before the test components, since they report to it as soon as they
        // are added.
        registry = &engine.createObject("Lifetime").addComponent<Lifetime>();
        registry->InitializeTypes(catalogue);
    }
    template <class T> T& make(const char* name) { return engine.createObject(name).addComponent<T>(); }
    template <class T> const Lifetime::DelegateTree& node() {
        // Throws instead of returning null, so a test that needs a missing node ends with an error
        // and does not dereference a null pointer.
        const Lifetime::DelegateTree* n = registry->tree(typeid(T));
        if (!n) throw std::runtime_error("no node");
        return *n;
    }
    static std::vector<std::string> names(const std::vector<Lifetime::DelegateTree*>& nodes) {
        std::vector<std::string> out;
        for (auto* n : nodes) out.push_back(n->name);
        return out;
    }
    // Fixture and tag identify the callback: a second listen with the same type and tag can be
    // passed to a Remove call and takes out the first.
    template <class T> Lifetime::TypedCallback<T> listen(int tag, const std::string& label) {
        return CallbackList<T&>::bind(this, tag, [this, label](T&) { heard.push_back(label); });
    }
};

using Names = std::vector<std::string>;

TEST_F(LifetimeTest, TheScanGivesNodesToLifetimeTypesAndTheirInterfacesOnly) {
    for (auto id : {std::type_index(typeid(ILifetime)), std::type_index(typeid(ILifetimeConstructable)),
                    std::type_index(typeid(ILifetimeInitializable)), std::type_index(typeid(ILifetimeDisposable)),
                    std::type_index(typeid(ILifetimeBase)), std::type_index(typeid(LifetimeComponent)),
                    std::type_index(typeid(Controller)), std::type_index(typeid(Manager)),
                    std::type_index(typeid(TimeManagement::IUpdatable))})
        EXPECT_NE(registry->tree(id), nullptr) << id.name();
    EXPECT_EQ(registry->tree(typeid(Component)), nullptr) << "the engine's base gets no node";
    // SubController is missing here, as a class node lists its direct subclasses. The interface
    // node below also lists a class that merely inherits the interface.
    EXPECT_EQ(names(node<LifetimeComponent>().childs), (Names{"Controller", "Manager"}));
    EXPECT_EQ(names(node<TimeManagement::IUpdatable>().childs), (Names{"Controller", "SubController"}));
    EXPECT_EQ(names(node<Controller>().childs), (Names{"SubController"}));
    // Inherited interfaces come first and the class's own last; callbacks run in this order too.
    EXPECT_EQ(node<Controller>().interfaces.back()->name, "IUpdatable");
    // ILifetime plus the four interfaces listed for it make five.
    EXPECT_TRUE(node<LifetimeComponent>().interfaces.size() == 5u);
}

TEST_F(LifetimeTest, TheServiceCatalogueGivesTheAdvertNodes) {
    Lifetime& real = *Lifetime::Instance();
    real.InitializeTypes(TypeCatalogue::application());
    const auto* lc = real.tree(typeid(LifetimeComponent));
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(real.tree(typeid(Component)), nullptr);
    EXPECT_EQ(real.tree(typeid(TimeManagement::TimeManager)), nullptr);
}

TEST_F(LifetimeTest, ComponentsAnnounceConstructedInitializedDisposedOnceAndInOrder) {
    std::vector<std::string> hooks;
    Controller& c = make<Controller>("c");
    c.hooks = &hooks;
    EXPECT_TRUE(c.constructed);
    EXPECT_FALSE(c.initialized);
    EXPECT_EQ(Lifetime::GetCached<Controller>(), nullptr) << "constructed is not yet live";
    engine.tick(0.025);
    EXPECT_TRUE(c.initialized);
    EXPECT_EQ(Lifetime::GetCached<Controller>(), &c);
    engine.destroy(c.gameObject());
    engine.tick(0.025);
    EXPECT_EQ(hooks, (Names{"Initialize", "Dispose"}));  // Construct ran before the probe was set
    EXPECT_EQ(Lifetime::GetCached<Controller>(), nullptr);
}

TEST_F(LifetimeTest, ARemovalBeforeTheFirstFrameAnnouncesNoInitialization) {
    Lifetime::AddInitializedCallback<Manager>(listen<Manager>(1, "init"));
    Lifetime::AddDisposedCallback<Manager>(listen<Manager>(2, "disposed"));
    Manager& m = make<Manager>("m");
    // Destroyed before its first tick, so initialized is never reached, yet disposed is still
    // announced. A disposed callback must not count on an earlier initialized one.
    engine.destroy(m.gameObject());
    engine.tick(0.025);
    EXPECT_EQ(heard, Names{"disposed"});
}

TEST_F(LifetimeTest, CachedLookupsWalkDownAndListAnObjectOncePerPath) {
    EXPECT_EQ(Lifetime::GetCached<LifetimeComponent>(), nullptr);
    Controller& c = make<Controller>("c");
    Manager& m = make<Manager>("m");
    engine.tick(0.025);
    // LifetimeComponent has no objects of its own, so the lookup goes down to its children, where
    // Controller comes before Manager.
    EXPECT_EQ(Lifetime::GetCached<LifetimeComponent>(), &c);
    auto all = Lifetime::GetCachedList<LifetimeComponent>();
    EXPECT_EQ(all, (std::vector<LifetimeComponent*>{&c, &m}));
    auto byInterface = Lifetime::GetCachedList<ILifetime>();
    // Two objects times two paths: ILifetime's node has both classes as direct children and
    // reaches them again through LifetimeComponent. A caller that needs distinct objects has to
    // remove duplicates.
    EXPECT_EQ(byInterface.size(), 4u) << "below ILifetime directly, and again below LifetimeComponent";
    EXPECT_EQ(std::count(byInterface.begin(), byInterface.end(), static_cast<ILifetime*>(&c)), 2);
    auto updatables = Lifetime::GetCachedList<TimeManagement::IUpdatable>();
    EXPECT_EQ(updatables, (std::vector<TimeManagement::IUpdatable*>{&c}));
    // This overload appends; the null put in first shows that the caller's entries stay.
    std::vector<Manager*> appended{nullptr};
    Lifetime::GetCachedList<Manager>(appended);
    EXPECT_EQ(appended, (std::vector<Manager*>{nullptr, &m}));
}

TEST_F(LifetimeTest, NotificationReachesTheTypeThenItsInterfacesButNeverItsBaseClass) {
    Lifetime::AddInitializedCallback<TimeManagement::IUpdatable>(listen<TimeManagement::IUpdatable>(1, "IUpdatable"));
    Lifetime::AddInitializedCallback<ILifetime>(listen<ILifetime>(2, "ILifetime"));
    Lifetime::AddInitializedCallback<LifetimeComponent>(listen<LifetimeComponent>(3, "LifetimeComponent"));
    Lifetime::AddInitializedCallback<Controller>(listen<Controller>(4, "Controller"));
    make<Controller>("c");
    // The event for c goes to Controller's callbacks, then to those of its interfaces in node
    // order. The order of registration plays no part, and the base class LifetimeComponent hears
    // nothing.
    engine.tick(0.025);
    EXPECT_EQ(heard, (Names{"Controller", "ILifetime", "IUpdatable"}));
    heard.clear();
    Lifetime::RemoveInitializedCallback<Controller>(listen<Controller>(4, "Controller"));
    make<Controller>("d");
    engine.tick(0.025);
    EXPECT_EQ(heard, (Names{"ILifetime", "IUpdatable"}));
}

TEST_F(LifetimeTest, ACallbackOfATypeBelowFailsWithAnArgumentErrorAndStopsTheNotification) {
    // The notification of a Controller also reaches callbacks kept for the types below it. This
    // one expects a SubController, which c is not, so the exception leaves tick and ILifetime's
    // callback is not run.
    Lifetime::AddInitializedCallback<SubController>(listen<SubController>(1, "SubController"));
    Lifetime::AddInitializedCallback<ILifetime>(listen<ILifetime>(2, "ILifetime"));
    Controller& c = make<Controller>("c");
    EXPECT_THROW(engine.tick(0.025), std::invalid_argument);
    EXPECT_EQ(heard, Names{});
    EXPECT_EQ(Lifetime::GetCached<Controller>(), &c) << "the cache changed before the callbacks";
}

TEST_F(LifetimeTest, AnUnknownTypeFailsWithAMissingKeyError) {
    Stranger s;
    // Announcing, looking up and subscribing all need the type's node, so all three throw for a
    // type the catalogue does not hold.
    EXPECT_THROW(s.FireConstructedEvent(), std::out_of_range);
    EXPECT_THROW(Lifetime::GetCached<Stranger>(), std::out_of_range);
    EXPECT_THROW(Lifetime::AddInitializedCallback<Stranger>(listen<Stranger>(1, "x")), std::out_of_range);
}

TEST_F(LifetimeTest, SubscribersOfAComponentHearEachEventOnce) {
    Manager& m = make<Manager>("m");
    int early = 0, late = 0;
    m.SubscribeInitialized(ILifetimeInitializable::InitializedCallback::bind(this, 1, [&](ILifetimeInitializable&) { ++early; }));
    engine.tick(0.025);
    engine.tick(0.025);
    // A subscriber that comes after the event is called within the subscription itself. Firing
    // uses up the subscribers, so the repeated event below finds neither of the two.
    m.SubscribeInitialized(ILifetimeInitializable::InitializedCallback::bind(this, 2, [&](ILifetimeInitializable&) { ++late; }));
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1) << "after the event: called at once";
    m.FireInitializedEvent();
    EXPECT_EQ(early, 1) << "dropped once called";
    int gone = 0;
    auto cb = ILifetimeDisposable::DisposedCallback::bind(this, 3, [&](ILifetimeDisposable&) { ++gone; });
    m.SubscribeDisposed(cb);
    m.UnsubscribeDisposed(cb.key);
    engine.destroy(m.gameObject());
    engine.tick(0.025);
    EXPECT_EQ(gone, 0);
}

TEST_F(LifetimeTest, AddCallbacksWithUseCachedCallsTheInitializedOneForLiveObjects) {
    Controller& c = make<Controller>("c");
    make<Manager>("m");
    engine.tick(0.025);
    // The last argument replays live objects to the initialized callback; with that one absent,
    // the live Controller causes no call. The disposed callback is registered all the same and is
    // heard after destroy.
    Lifetime::AddCallbacks<Controller>(std::nullopt, listen<Controller>(1, "disposed"), true);
    EXPECT_EQ(heard, Names{}) << "no initialized callback: nothing called";
    Lifetime::AddCallbacks<Controller>(listen<Controller>(2, "live"), std::nullopt, true);
    EXPECT_EQ(heard, Names{"live"});
    engine.destroy(c.gameObject());
    engine.tick(0.025);
    EXPECT_EQ(heard, (Names{"live", "disposed"}));
    // Both are matched by tag, so the Controller made next adds nothing to the two labels already
    // heard.
    Lifetime::RemoveCallbacks<Controller>(listen<Controller>(2, "live"), listen<Controller>(1, "disposed"));
    make<Controller>("again");
    engine.tick(0.025);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LifetimeTest, OneRegistrySurvivesAndASecondRemovesItsObject) {
    // The fixture already made one. The tick lets the newcomer's object go, while Instance keeps
    // pointing to the first.
    make<Lifetime>("Lifetime");
    engine.tick(0.025);
    EXPECT_EQ(engine.findObjectsOfType<Lifetime>().size(), 1u);
    EXPECT_EQ(Lifetime::Instance(), registry);
}

// --- utilities -------------------------------------------------------------------------------

TEST(ArrayExtensionsTest, RandomPicksAreDistinctBelowTheLengthAndMayRepeatAtOrAboveIt) {
    Engine engine;
    using namespace ArrayExtensions;
    std::vector<int> v{1, 2, 3, 4};
    for (int round = 0; round < 50; ++round) {
        auto picks = RandomArray(v, 3);
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u);
    }
    // At the full length repeats may occur. If the four draws are even and independent, a round
    // without one has the chance 24/256, about 9 percent, so fifty such rounds in a row are
    // practically ruled out.
    bool repeated = false;
    for (int round = 0; round < 50 && !repeated; ++round) {
        auto picks = RandomArray(v, 4);
        repeated = std::set<int>(picks.begin(), picks.end()).size() < 4;
    }
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(RandomArray(v, 0).empty());
    EXPECT_EQ(RandomArray(v, 3, true).size(), 3u);
    EXPECT_THROW(RandomArray(v, -1), std::invalid_argument);
    // Distinct means by value: 1, 1, 1, 2 holds two different values, too few for three picks.
    EXPECT_THROW(RandomArray(std::vector<int>{1, 1, 1, 2}, 3), std::invalid_argument);
    EXPECT_THROW(RandomItem(std::vector<int>{}), std::out_of_range);
}

TEST(ArrayExtensionsTest, ContainsSkipsEmptyElementsAndChildsKeepsOrder) {
    Engine engine;
    int a = 1, b = 2;
    std::vector<int*> v{nullptr, &a};
    EXPECT_TRUE(ArrayExtensions::Contains(v, &a));
    EXPECT_FALSE(ArrayExtensions::Contains(v, &b));
    // Null elements are skipped, so looking for null finds nothing although the list holds one.
    EXPECT_FALSE(ArrayExtensions::Contains(v, static_cast<int*>(nullptr)));
    // b is not in the list but a is: one match among the candidates is enough.
    const int* candidates[] = {&b, &a};
    EXPECT_TRUE(Helper::Contains(v, candidates));
    GameObject& root = engine.createObject("root");
    engine.createObject("x", &root);
    engine.createObject("y", &root);
    auto kids = ArrayExtensions::Childs(root.transform());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[1]->gameObject().name(), "y");
}

}  // namespace
