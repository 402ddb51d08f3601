// Native plug-ins and the named channels through which the app reaches them.
//
// The host asks the registry for one registrar per plug-in name and hands it to the plug-in's
// registration function; a plug-in registers handlers on named channels. App code never holds a
// plug-in object: it looks its channel up by name at each use, so a test can put a fake there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvanta::engine {

// Anything that answers on a named channel (the audio backend, a test's fake).
class ChannelHandler {
 public:
  virtual ~ChannelHandler() = default;
};

// The process's named channels. UI thread only.
class Channels {
 public:
  static Channels& instance();

  // Puts a handler on a channel, replacing the one before; nullptr removes it.
  void set(const std::string& name, std::shared_ptr<ChannelHandler> handler);
  std::shared_ptr<ChannelHandler> get(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> get(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(get(name));
  }

 private:
  Channels() = default;
  std::map<std::string, std::shared_ptr<ChannelHandler>> handlers_;
};

inline Channels& channels() { return Channels::instance(); }

// What a plug-in gets to register itself with.
class PluginRegistrar {
 public:
  explicit PluginRegistrar(std::string pluginName) : name_(std::move(pluginName)) {}
  const std::string& pluginName() const { return name_; }
  // Registers a handler on a named channel for this plug-in.
  void setChannelHandler(const std::string& channel, std::shared_ptr<ChannelHandler> handler);
  // Channels this plug-in has registered, in order.
  const std::vector<std::string>& channelNames() const { return channels_; }

 private:
  std::string name_;
  std::vector<std::string> channels_;
};

// The process's plug-in registry. UI thread only.
class PluginRegistry {
 public:
  static PluginRegistry& instance();

  // The registrar for a plug-in name (made on first request; the order of first requests is kept).
  PluginRegistrar& registrarFor(const std::string& pluginName);
  // Plug-in names in the order their registrars were first asked for.
  std::vector<std::string> registrationOrder() const;
  bool has(const std::string& pluginName) const;
  // Forgets every registrar (tests); channels stay as they are.
  void clear();

 private:
  PluginRegistry() = default;
  std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
};

// Plug-in names and the audio channel name.
inline constexpr const char* kAudioPluginName = "orvanta_audio_playback";
inline constexpr const char* kUrlPluginName = "orvanta_url_opener";
inline constexpr const char* kAudioChannel = "orvanta/audio";

// Registration functions of the two plug-ins.
// Audio playback: puts the device-mixing audio backend on kAudioChannel.
void registerAudioPlugin(PluginRegistrar& registrar);
// URL opening: registers itself and offers nothing the game uses; it opens nothing.
void registerUrlPlugin(PluginRegistrar& registrar);

// The host's step: audio playback first, then URL opening, each with the registrar of its name.
void registerPlugins(PluginRegistry& registry = PluginRegistry::instance());

}  // namespace orvanta::engine
