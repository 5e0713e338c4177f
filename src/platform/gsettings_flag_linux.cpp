// Before Qt's headers, whose "signals" keyword GIO's use as a name.
#include <gio/gio.h>

#include "gsettings_flag_linux.h"

#include <QLibrary>

namespace {

// GIO, loaded only on the desktops whose settings are read through it:
// linked, it and the libraries it needs cost every other desktop about
// 120 KiB of dirty memory (bench/NOTES.md).
struct Gio {
// Takes each pointer's exact type from GIO's header without linking to the function. Each name
// declared here also needs its line in the resolve list in gio(): one left out there stays null
// while loaded is still set.
#define ELNUV_GIO_CALL(name) decltype(&::name) name = nullptr
    ELNUV_GIO_CALL(g_settings_schema_source_get_default);
    ELNUV_GIO_CALL(g_settings_schema_source_lookup);
    ELNUV_GIO_CALL(g_settings_schema_has_key);
    ELNUV_GIO_CALL(g_settings_schema_get_key);
    ELNUV_GIO_CALL(g_settings_schema_key_get_value_type);
    ELNUV_GIO_CALL(g_settings_schema_key_unref);
    ELNUV_GIO_CALL(g_settings_schema_unref);
    ELNUV_GIO_CALL(g_settings_new_full);
    ELNUV_GIO_CALL(g_settings_get_boolean);
    ELNUV_GIO_CALL(g_variant_type_equal);
    ELNUV_GIO_CALL(g_signal_connect_data);
    ELNUV_GIO_CALL(g_signal_handler_disconnect);
    ELNUV_GIO_CALL(g_object_unref);
#undef ELNUV_GIO_CALL
    bool loaded = false;
};

// Null where GIO is not installed; loaded once, and kept.
const Gio* gio() {
    static const Gio calls = [] {
        Gio found;
        // The library stays loaded when this local object goes, as QLibrary unloads only when told
        // to, so the pointers found here remain good.
        QLibrary library(QStringLiteral("gio-2.0"), 0);
        if (!library.load())
            return found;
        bool all = true;
        const auto resolve = [&](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
            // One missing function clears this for good, so gio() gives either a full table or
            // null, not one with a hole.
            all = all && call;
        };
#define ELNUV_GIO_RESOLVE(name) resolve(found.name, #name)
        ELNUV_GIO_RESOLVE(g_settings_schema_source_get_default);
        ELNUV_GIO_RESOLVE(g_settings_schema_source_lookup);
        ELNUV_GIO_RESOLVE(g_settings_schema_has_key);
        ELNUV_GIO_RESOLVE(g_settings_schema_get_key);
        ELNUV_GIO_RESOLVE(g_settings_schema_key_get_value_type);
        ELNUV_GIO_RESOLVE(g_settings_schema_key_unref);
        ELNUV_GIO_RESOLVE(g_settings_schema_unref);
        ELNUV_GIO_RESOLVE(g_settings_new_full);
        ELNUV_GIO_RESOLVE(g_settings_get_boolean);
        ELNUV_GIO_RESOLVE(g_variant_type_equal);
        ELNUV_GIO_RESOLVE(g_signal_connect_data);
        ELNUV_GIO_RESOLVE(g_signal_handler_disconnect);
        ELNUV_GIO_RESOLVE(g_object_unref);
#undef ELNUV_GIO_RESOLVE
        found.loaded = all;
        return found;
    }();
    // A failed load is remembered as well: later calls return null without trying again.
    return calls.loaded ? &calls : nullptr;
}

} // namespace

std::unique_ptr<GSettingsFlag> GSettingsFlag::create(const char* schema, const char* key,
                                                     QObject* parent) {
    const Gio* g = gio();
    if (!g)
        return nullptr;
    // Made only where the desktop's schema is: GSettings aborts the program
    // on a schema it does not know.
    GSettingsSchemaSource* source = g->g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    // TRUE searches the parent sources too. The schema comes back with a reference of ours, given
    // up at the end on both the usable and the unusable path.
    GSettingsSchema* found = g->g_settings_schema_source_lookup(source, schema, TRUE);
    if (!found)
        return nullptr;
    bool usable = false;
    // GSettings takes a request for a key the schema lacks as a programming error, so its presence
    // is checked first.
    if (g->g_settings_schema_has_key(found, key)) {
        GSettingsSchemaKey* entry = g->g_settings_schema_get_key(found, key);
        // The boolean getter needs a boolean key. The type belongs to the entry, so it is compared
        // before the entry is released.
        usable = g->g_variant_type_equal(g->g_settings_schema_key_get_value_type(entry),
                                         G_VARIANT_TYPE_BOOLEAN);
        g->g_settings_schema_key_unref(entry);
    }
    std::unique_ptr<GSettingsFlag> flag;
    if (usable)
        flag.reset(new GSettingsFlag(g->g_settings_new_full(found, nullptr, nullptr), key, parent));
    g->g_settings_schema_unref(found);
    return flag;
}

// Takes over the reference to settings. gio() goes unchecked here and in the other methods because
// create() makes a flag only once it has returned a table, and that answer does not change.
GSettingsFlag::GSettingsFlag(GSettings* settings, const char* key, QObject* parent)
    : QObject(parent), settings_(settings), key_(key) {
    // Only a key that was read is followed.
    gio()->g_settings_get_boolean(settings_, key);
    // The detail after the colons limits the signal to one key: "some-key" gives
    // "changed::some-key", and other keys of the schema stay silent.
    const QByteArray signal = "changed::" + key_;
    handler_ = gio()->g_signal_connect_data(settings_, signal.constData(),
                                            G_CALLBACK(&GSettingsFlag::onChanged), this, nullptr,
                                            GConnectFlags{});
}

GSettingsFlag::~GSettingsFlag() {
    // The handler holds a bare pointer to this object, so it goes before our reference does: the
    // settings object could live on if something else holds it.
    gio()->g_signal_handler_disconnect(settings_, handler_);
    gio()->g_object_unref(settings_);
}

bool GSettingsFlag::value() const {
    // Read afresh at each call, so a slot on changed() gets the new value.
    return gio()->g_settings_get_boolean(settings_, key_.constData());
}

void GSettingsFlag::onChanged(GSettings*, const char*, void* self) {
    emit static_cast<GSettingsFlag*>(self)->changed();
}
