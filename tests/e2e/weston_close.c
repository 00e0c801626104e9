/* A weston module for the Wayland end-to-end test. Stock weston sends a window its close request
 * (xdg_toplevel.close) only when a user clicks a close button that a headless compositor does not
 * have, so this module sends it to every desktop window each time something is written to the
 * pipe named by SEGCODE_WESTON_CLOSE_PIPE. Loaded with weston --modules=/path/to/module.so.
 * Builds against libweston 10 (Debian 12) and 14 (Debian 13): only the desktop API's header moved.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <libweston/libweston.h>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

/* Every surface a client has made, so that the ones that became desktop windows can be found. */
struct tracked_surface {
  struct weston_surface* surface;
  struct wl_listener destroy;
  struct wl_list link;
};

struct closer {
  struct wl_list surfaces;
  struct wl_listener create_surface;
  struct wl_listener compositor_destroy;
  struct wl_event_source* pipe_source;
  int pipe;
};

static void forget_surface(struct tracked_surface* tracked) {
  wl_list_remove(&tracked->destroy.link);
  wl_list_remove(&tracked->link);
  free(tracked);
}

static void on_surface_destroy(struct wl_listener* listener, void* data) {
  struct tracked_surface* tracked = wl_container_of(listener, tracked, destroy);

  (void)data;
  forget_surface(tracked);
}

static void on_create_surface(struct wl_listener* listener, void* data) {
  struct closer* closer = wl_container_of(listener, closer, create_surface);
  struct tracked_surface* tracked = calloc(1, sizeof *tracked);

  if (tracked == NULL) return;
  tracked->surface = data;
  tracked->destroy.notify = on_surface_destroy;
  wl_signal_add(&tracked->surface->destroy_signal, &tracked->destroy);
  wl_list_insert(&closer->surfaces, &tracked->link);
}

static int on_pipe_readable(int fd, uint32_t mask, void* data) {
  struct closer* closer = data;
  struct tracked_surface* tracked;
  char bytes[64];
  int asked = 0;

  (void)mask;
  while (read(fd, bytes, sizeof bytes) > 0) continue;
  wl_list_for_each(tracked, &closer->surfaces, link) {
    /* Only a surface with the xdg_toplevel role is a window that can be asked. */
    if (!weston_surface_is_desktop_surface(tracked->surface)) continue;
    weston_desktop_surface_close(weston_surface_get_desktop_surface(tracked->surface));
    asked++;
  }
  weston_log("weston_close: close request sent to %d window(s)\n", asked);
  return 0;
}

static void on_compositor_destroy(struct wl_listener* listener, void* data) {
  struct closer* closer = wl_container_of(listener, closer, compositor_destroy);
  struct tracked_surface *tracked, *next;

  (void)data;
  wl_list_for_each_safe(tracked, next, &closer->surfaces, link) forget_surface(tracked);
  wl_list_remove(&closer->create_surface.link);
  wl_list_remove(&closer->compositor_destroy.link);
  wl_event_source_remove(closer->pipe_source);
  close(closer->pipe);
  free(closer);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  const char* path = getenv("SEGCODE_WESTON_CLOSE_PIPE");
  struct closer* closer;

  (void)argc;
  (void)argv;
  if (path == NULL) {
    weston_log("weston_close: SEGCODE_WESTON_CLOSE_PIPE is not set\n");
    return -1;
  }
  closer = calloc(1, sizeof *closer);
  if (closer == NULL) return -1;
  /* Read and write, so that the pipe never reads as closed between two writers. */
  closer->pipe = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (closer->pipe < 0) {
    weston_log("weston_close: cannot open %s: errno %d\n", path, errno);
    free(closer);
    return -1;
  }
  closer->pipe_source =
      wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), closer->pipe,
                           WL_EVENT_READABLE, on_pipe_readable, closer);
  if (closer->pipe_source == NULL) {
    close(closer->pipe);
    free(closer);
    return -1;
  }
  wl_list_init(&closer->surfaces);
  closer->create_surface.notify = on_create_surface;
  wl_signal_add(&compositor->create_surface_signal, &closer->create_surface);
  closer->compositor_destroy.notify = on_compositor_destroy;
  wl_signal_add(&compositor->destroy_signal, &closer->compositor_destroy);
  return 0;
}
