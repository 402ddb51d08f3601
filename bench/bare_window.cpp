// The floor of the start-up benchmark: a bare SDL window with the game's window set-up (hidden,
// a streaming texture of the window's size, shown after its first frame), and nothing else.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 10, 10, 1280, 720, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1280, 720);
  void* pixels = nullptr;
  int pitch = 0;
  if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    SDL_memset(pixels, 0x40, size_t(pitch) * 720);
    SDL_UnlockTexture(texture);
  }
  auto present = [&] {
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  present();
  SDL_ShowWindow(window);
  for (;;) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
    // As the game does: a window the server exposes again is painted again.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
  }
  SDL_Quit();
  return 0;
}
