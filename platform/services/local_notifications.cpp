/*
 * Keeps channels and notifications in memory, mirrors them to one JSON file and moves each
 * notification from scheduled_ to displayed_ once its time has come. The constructor runs load,
 * then takeDue; later pollEvents calls deliverDueNotifications, which runs takeDue again and tells
 * the handlers. Changes are written by save, which rewrites the whole file, and takeDue leaves
 * that call to its callers. In the other direction load accepts a file whole or not at all. The
 * ToJson and FromJson functions are pairs: a key required by one must be written by the other.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/system_lookup.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads a member of the expected JSON type, naming its path when it is not there.
template <class T>
T member(const json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    const std::string path = where + "." + key;
    if (found == object.end()) throw std::runtime_error(path + " is missing");
    bool fits = false;
    // bool comes first because std::is_integral_v holds for it too, and a JSON number must not
    // pass as a flag. Any other type is taken to be a string.
    if constexpr (std::is_same_v<T, bool>) {
        fits = found->is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // The range is tested in two steps: an unsigned value above INT64_MAX would wrap when read
        // as signed, so 18446744073709551615 would turn into -1 and pass for an int. A number such
        // as 3.0 is refused, as the parser stores it as floating point.
        fits = found->is_number_integer() &&
               !(found->is_number_unsigned() && found->get<std::uint64_t>() > INT64_MAX) &&
               std::in_range<T>(found->get<std::int64_t>());
    } else {
        fits = found->is_string();
    }
    if (!fits) throw std::runtime_error(path + " has the wrong type or range");
    return found->get<T>();
}

const json& arrayMember(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) {
        throw std::runtime_error(std::string(key) + " is not an array");
    }
    return *found;
}

json channelToJson(const NotificationChannel& c) {
    // A missing pattern is written as null, not left out, since channelFromJson requires the key.
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"lockScreenVisibility", c.lockScreenVisibility},
            {"vibrationPattern", c.vibrationPattern ? json(*c.vibrationPattern) : json()}};
}

// Each key is required and has no fallback, so reading a new field this way makes files saved
// before it count as damaged. Unknown keys are ignored.
NotificationChannel channelFromJson(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    NotificationChannel c;
    c.id = member<std::string>(j, "id", where);
    c.name = member<std::string>(j, "name", where);
    c.description = member<std::string>(j, "description", where);
    c.importance = member<int>(j, "importance", where);
    c.canBypassDnd = member<bool>(j, "canBypassDnd", where);
    c.canShowBadge = member<bool>(j, "canShowBadge", where);
    c.enableLights = member<bool>(j, "enableLights", where);
    c.enableVibration = member<bool>(j, "enableVibration", where);
    c.lockScreenVisibility = member<int>(j, "lockScreenVisibility", where);
    // null gives no pattern and [] an empty one; the two stay distinct, and channels that differ
    // only in this compare as unequal.
    const auto pattern = j.find("vibrationPattern");
    if (pattern == j.end()) throw std::runtime_error(where + ".vibrationPattern is missing");
    if (!pattern->is_null()) {
        if (!pattern->is_array())
            throw std::runtime_error(where + ".vibrationPattern is not an array");
        std::vector<std::int32_t> steps;
        for (std::size_t i = 0; i < pattern->size(); ++i) {
            const json& step = (*pattern)[i];
            if (!step.is_number_integer() ||
                !std::in_range<std::int32_t>(step.get<std::int64_t>())) {
                throw std::runtime_error(where + ".vibrationPattern[" + std::to_string(i) +
                                         "] is not a 32-bit integer");
            }
            steps.push_back(step.get<std::int32_t>());
        }
        c.vibrationPattern = std::move(steps);
    }
    return c;
}

json postedToJson(const PostedNotification& p) {
    const LocalNotification& n = p.notification;
    return {{"id", p.id},
            {"channel", p.channel},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime.time_since_epoch().count()},
            {"number", n.number}};
}

PostedNotification postedFromJson(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    PostedNotification p;
    p.id = member<int>(j, "id", where);
    p.channel = member<std::string>(j, "channel", where);
    p.notification.title = member<std::string>(j, "title", where);
    p.notification.text = member<std::string>(j, "text", where);
    p.notification.smallIcon = member<std::string>(j, "smallIcon", where);
    p.notification.largeIcon = member<std::string>(j, "largeIcon", where);
    p.notification.fireTime =
        LocalDateTime(LocalClock::duration(member<std::int64_t>(j, "fireTime", where)));
    p.notification.number = member<int>(j, "number", where);
    return p;
}

template <class T, class Read>
std::vector<T> listFromJson(const json& root, const char* key, Read read) {
    std::vector<T> items;
    const json& list = arrayMember(root, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The label passed on names the element, so a bad third entry is reported as
        // "scheduled[2].id has the wrong type or range". One such entry ends the whole read.
        items.push_back(read(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return items;
}

void eraseId(std::vector<PostedNotification>& list, int id) {
    std::erase_if(list, [id](const PostedNotification& p) { return p.id == id; });
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    load();
    std::vector<PostedNotification> delivered = takeDue();
    if (delivered.empty()) return;
    // takeDue sorts by fire time, so the last one is the latest.
    launchNotification_ = delivered.back();
    save();
}

LocalNotificationService& LocalNotificationService::of(Application& app) {
    return findOrAddSystem<LocalNotificationService>(app, [&app] {
        return std::make_unique<LocalNotificationService>(app.config().persistentDataPath);
    });
}

void LocalNotificationService::registerChannel(const NotificationChannel& channel) {
    const auto same = std::find_if(channels_.begin(), channels_.end(),
                                   [&](const auto& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        // An unchanged channel returns before save, so registering the same channels at each start
        // costs no write.
        if (*same == channel) return;
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
    save();
}

// Ids given explicitly do not move nextId_, so the loop steps over those still scheduled or
// displayed. With nextId_ at 3 and id 3 taken, 4 is answered and nextId_ becomes 5. nextId_ is
// saved with the lists, so a restart goes on from there.
int LocalNotificationService::sendNotification(const LocalNotification& notification,
                                               const std::string& channel) {
    while (idInUse(nextId_)) ++nextId_;
    const int id = nextId_++;
    post(notification, channel, id);
    return id;
}

void LocalNotificationService::sendNotificationWithExplicitId(const LocalNotification& notification,
                                                              const std::string& channel, int id) {
    post(notification, channel, id);
}

void LocalNotificationService::post(const LocalNotification& notification,
                                    const std::string& channel, int id) {
    // An unknown channel returns before the erasing below, so whatever already stands under `id`
    // remains.
    if (!hasChannel(channel)) {
        Log::error("Notification channel not registered: " + channel);
        save();  // the allocated id stays allocated
        return;
    }
    // Clearing both lists first keeps the id in one place. A fire time already past is accepted
    // and delivered by the next deliverDueNotifications.
    eraseId(scheduled_, id);
    eraseId(displayed_, id);
    scheduled_.push_back({id, channel, notification});
    save();
}

void LocalNotificationService::cancelScheduledNotification(int id) {
    eraseId(scheduled_, id);
    save();
}

void LocalNotificationService::cancelDisplayedNotification(int id) {
    eraseId(displayed_, id);
    save();
}

void LocalNotificationService::cancelNotification(int id) {
    eraseId(scheduled_, id);
    eraseId(displayed_, id);
    save();
}

void LocalNotificationService::cancelAllScheduledNotifications() {
    scheduled_.clear();
    save();
}

void LocalNotificationService::cancelAllDisplayedNotifications() {
    displayed_.clear();
    save();
}

// Numbers only grow within a run and handlers_ is ordered by them, so handlers are called in the
// order they subscribed. The handler must not be empty: calling an empty std::function throws.
int LocalNotificationService::subscribeNotificationReceived(ReceivedHandler handler) {
    const int subscription = nextSubscription_++;
    handlers_.emplace(subscription, std::move(handler));
    return subscription;
}

void LocalNotificationService::unsubscribeNotificationReceived(int subscription) {
    handlers_.erase(subscription);
}

void LocalNotificationService::deliverDueNotifications() {
    // These are copies, so handlers may send or cancel notifications during the loop without
    // disturbing it.
    const std::vector<PostedNotification> delivered = takeDue();
    if (delivered.empty()) return;
    // Saved before the handlers run, so that a crash or an exception in one does not deliver the
    // same notifications again at the next start.
    save();
    for (const PostedNotification& notification : delivered) {
        // A handler may subscribe or unsubscribe while it runs.
        const auto handlers = handlers_;
        // The copy is taken anew for each notification: a handler removed during one still gets
        // that one but not the next.
        for (const auto& [subscription, handler] : handlers) handler(notification);
    }
}

void LocalNotificationService::pollEvents(Application& /*app*/) { deliverDueNotifications(); }

// Moves the due entries to displayed_ and returns copies in fire-time order; the caller must save.
// With the clock at 100 and fire times 90, 120 and 80, it returns 80 and 90 and leaves 120
// scheduled. A time equal to now is due.
std::vector<PostedNotification> LocalNotificationService::takeDue() {
    const LocalDateTime now = LocalClock::now();
    std::vector<PostedNotification> due;
    std::erase_if(scheduled_, [&](const PostedNotification& p) {
        if (p.notification.fireTime > now) return false;
        due.push_back(p);
        return true;
    });
    // Stable, so equal fire times keep their order from the schedule.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    displayed_.insert(displayed_.end(), due.begin(), due.end());
    return due;
}

bool LocalNotificationService::hasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const auto& c) { return c.id == id; });
}

// Displayed ones count too: reusing such an id would make post remove a notification that is still
// shown.
bool LocalNotificationService::idInUse(int id) const {
    const auto has = [id](const PostedNotification& p) { return p.id == id; };
    return std::any_of(scheduled_.begin(), scheduled_.end(), has) ||
           std::any_of(displayed_.begin(), displayed_.end(), has);
}

void LocalNotificationService::load() {
    const std::filesystem::path path = filePath();
    if (!std::filesystem::exists(path)) return;
    try {
        const json root = json::parse(readFile(path));
        if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
        const int nextId = member<int>(root, "nextId", "file");
        // Parsed into locals first, so an exception in any list leaves the members at their
        // starting values rather than half filled.
        auto channels = listFromJson<NotificationChannel>(root, "channels", channelFromJson);
        auto scheduled = listFromJson<PostedNotification>(root, "scheduled", postedFromJson);
        auto displayed = listFromJson<PostedNotification>(root, "displayed", postedFromJson);
        nextId_ = nextId;
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
        displayed_ = std::move(displayed);
    } catch (const std::exception& e) {
        Log::error("Damaged notification schedule " + path.string() + ": " + e.what());
        try {
            Log::error("Kept it aside as " + moveAsideAsBad(path).string());
        } catch (const FileError& moveError) {
            // Saving now would replace the only copy of what could not be read.
            fileBlocked_ = true;
            Log::error(std::string(moveError.what()) + "; changes will not be saved");
        }
    }
}

// A failure to write is logged and not thrown; memory stays ahead of the file until a later save
// succeeds.
void LocalNotificationService::save() const {
    if (fileBlocked_) return;
    // The explicit arrays matter for empty lists: a default json value would be written as null,
    // which arrayMember refuses on the next load.
    json root = {{"nextId", nextId_},
                 {"channels", json::array()},
                 {"scheduled", json::array()},
                 {"displayed", json::array()}};
    for (const auto& c : channels_) root["channels"].push_back(channelToJson(c));
    for (const auto& p : scheduled_) root["scheduled"].push_back(postedToJson(p));
    for (const auto& p : displayed_) root["displayed"].push_back(postedToJson(p));
    try {
        // A text that is not UTF-8 is kept with U+FFFD rather than losing the whole schedule.
        writeFileAtomically(filePath(),
                            root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    } catch (const FileError& e) {
        Log::error(std::string("Cannot save the notification schedule: ") + e.what());
    }
}

}  // namespace platform
