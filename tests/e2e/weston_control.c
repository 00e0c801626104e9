/* A weston module for the tests and the README's HiDPI screenshot: it does to every desktop window
 * what a desktop does on a user's behalf but a headless compositor cannot, each time a command is
 * written to the pipe named by SEGCODE_WESTON_CONTROL_PIPE, one a line:
 *   close     sends the close request (xdg_toplevel.close) a window's close button sends;
 *   activate  shows the window as the active one, as a shell does for the window that has the
 *             keyboard (a headless weston has no seat, so nothing ever gets the keyboard).
 * Loaded with weston --modules=/path/to/module.so. Builds against libweston 10 (Debian 12) and 14
 * (Debian 13): only the desktop API's header moved.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>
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

struct control {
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
  struct control* control = wl_container_of(listener, control, create_surface);
  struct tracked_surface* tracked = calloc(1, sizeof *tracked);

  if (tracked == NULL) {
    return;
  }
  tracked->surface = data;
  tracked->destroy.notify = on_surface_destroy;
  wl_signal_add(&tracked->surface->destroy_signal, &tracked->destroy);
  wl_list_insert(&control->surfaces, &tracked->link);
}

static void run(struct control* control, const char* command) {
  struct tracked_surface* tracked;
  int closing = strcmp(command, "close") == 0;
  int count = 0;

  if (!closing && strcmp(command, "activate") != 0) {
    weston_log("weston_control: unknown command '%s'\n", command);
    return;
  }
  wl_list_for_each(tracked, &control->surfaces, link) {
    struct weston_desktop_surface* window;

    /* Only a surface with the xdg_toplevel role is a window. */
    if (!weston_surface_is_desktop_surface(tracked->surface)) {
      continue;
    }
    window = weston_surface_get_desktop_surface(tracked->surface);
    if (closing) {
      weston_desktop_surface_close(window);
    } else {
      weston_desktop_surface_set_activated(window, true);
    }
    count++;
  }
  weston_log("weston_control: %s sent to %d window(s)\n", command, count);
}

/* NOLINTNEXTLINE(bugprone-easily-swappable-parameters): libweston's event loop callback */
static int on_pipe_readable(int fd, uint32_t mask, void* data) {
  char bytes[256];
  ssize_t got;

  (void)mask;
  /* Each writer writes its commands with one write of a few bytes, which a pipe hands over whole,
   * so no command is split between two reads. */
  while ((got = read(fd, bytes, sizeof bytes - 1)) > 0) {
    char* line = bytes;
    char* end;

    bytes[got] = '\0';
    while ((end = strchr(line, '\n')) != NULL) {
      *end = '\0';
      if (*line != '\0') {
        run(data, line);
      }
      line = end + 1;
    }
    if (*line != '\0') {
      run(data, line);
    }
  }
  return 0;
}

static void on_compositor_destroy(struct wl_listener* listener, void* data) {
  struct control* control = wl_container_of(listener, control, compositor_destroy);
  struct tracked_surface *tracked, *next;

  (void)data;
  wl_list_for_each_safe(tracked, next, &control->surfaces, link) forget_surface(tracked);
  wl_list_remove(&control->create_surface.link);
  wl_list_remove(&control->compositor_destroy.link);
  wl_event_source_remove(control->pipe_source);
  close(control->pipe);
  free(control);
}

/* NOLINTNEXTLINE(readability-non-const-parameter): the entry point weston looks up */
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  const char* path = getenv("SEGCODE_WESTON_CONTROL_PIPE");
  struct control* control;

  (void)argc;
  (void)argv;
  if (path == NULL) {
    weston_log("weston_control: SEGCODE_WESTON_CONTROL_PIPE is not set\n");
    return -1;
  }
  control = calloc(1, sizeof *control);
  if (control == NULL) {
    return -1;
  }
  /* Read and write, so that the pipe never reads as closed between two writers. */
  control->pipe = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (control->pipe < 0) {
    weston_log("weston_control: cannot open %s: errno %d\n", path, errno);
    free(control);
    return -1;
  }
  control->pipe_source =
      wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), control->pipe,
                           WL_EVENT_READABLE, on_pipe_readable, control);
  if (control->pipe_source == NULL) {
    close(control->pipe);
    free(control);
    return -1;
  }
  wl_list_init(&control->surfaces);
  control->create_surface.notify = on_create_surface;
  wl_signal_add(&compositor->create_surface_signal, &control->create_surface);
  control->compositor_destroy.notify = on_compositor_destroy;
  wl_signal_add(&compositor->destroy_signal, &control->compositor_destroy);
  return 0;
}
