/*
 * Keeps two process-wide tables: handlers by channel name, and one registrar per plug-in.
 * registerPlugins obtains each registrar from the registry, and the plug-in's function uses it to
 * put a handler in the channel table, where later lookups go directly. Forgetting the registrars
 * therefore leaves the handlers in place.
 */
#include "engine/plugins.h"

#include <algorithm>

#include "engine/audio.h"

namespace orvanta::engine {

Channels& Channels::instance() {
  static Channels* c = new Channels();  // lives for the process: handlers may run until the very end
  return *c;
}

void Channels::set(const std::string& name, std::shared_ptr<ChannelHandler> handler) {
  if (handler)
    handlers_[name] = std::move(handler);
  else
    handlers_.erase(name);
}

std::shared_ptr<ChannelHandler> Channels::get(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : it->second;
}

void PluginRegistrar::setChannelHandler(const std::string& channel, std::shared_ptr<ChannelHandler> handler) {
  channels().set(channel, std::move(handler));
  // A channel is listed once, at its first position, however often its handler is replaced.
  // Passing nullptr removes the handler but keeps the name listed.
  if (std::find(channels_.begin(), channels_.end(), channel) == channels_.end()) channels_.push_back(channel);
}

PluginRegistry& PluginRegistry::instance() {
  static PluginRegistry* r = new PluginRegistry();
  return *r;
}

// Registrars are held by pointer, so a returned reference stays valid while the list grows and
// ends only with clear(). The linear search keeps first-request order.
PluginRegistrar& PluginRegistry::registrarFor(const std::string& pluginName) {
  for (auto& r : registrars_)
    if (r->pluginName() == pluginName) return *r;
  registrars_.push_back(std::make_unique<PluginRegistrar>(pluginName));
  return *registrars_.back();
}

std::vector<std::string> PluginRegistry::registrationOrder() const {
  std::vector<std::string> names;
  for (auto& r : registrars_) names.push_back(r->pluginName());
  return names;
}

bool PluginRegistry::has(const std::string& pluginName) const {
  return std::any_of(registrars_.begin(), registrars_.end(),
                     [&](const auto& r) { return r->pluginName() == pluginName; });
}

void PluginRegistry::clear() { registrars_.clear(); }

void registerAudioPlugin(PluginRegistrar& registrar) {
  auto backend = std::make_shared<SdlAudioBackend>();
  backend->openDeviceInBackground();
  registrar.setChannelHandler(kAudioChannel, backend);
}

void registerUrlPlugin(PluginRegistrar&) {
  // The game opens no addresses: being registered is all this plug-in does.
}

void registerPlugins(PluginRegistry& registry) {
  registerAudioPlugin(registry.registrarFor(kAudioPluginName));
  registerUrlPlugin(registry.registrarFor(kUrlPluginName));
}

}  // namespace orvanta::engine
