-- The shared programming history of the ORVO programmer on a PostgreSQL server.
--
-- Run once by an administrator, as a role that may create tables and roles, in the database the
-- desks are to share:
--     psql -v ON_ERROR_STOP=1 -d orvo -f history-postgresql.sql
-- It makes the tables (the same the program makes itself where it may) and the role orvo_desk,
-- which may only read and add entries: no desk can change or delete what another has written.
-- Give each desk a login of that role, e.g.
--     CREATE ROLE desk_1 LOGIN IN ROLE orvo_desk;
-- and let libpq find its password in ~/.pgpass or pg_service.conf on the desk (or use
-- certificates); the program never stores one. Then set on each desk, in Values.ini,
--     [History]
--     Database=postgresql://desk_1@server.example:5432/orvo?sslmode=verify-full
-- or the environment variable ORVO_HISTORY to the same URL.

BEGIN;

CREATE TABLE IF NOT EXISTS public.orvo_history_schema (version INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS public.orvo_history (
    id TEXT PRIMARY KEY,
    written_at TEXT NOT NULL,
    utc_offset INTEGER NOT NULL,
    desk TEXT NOT NULL,
    login TEXT NOT NULL,
    serial TEXT NOT NULL,
    configuration TEXT NOT NULL,
    table_row INTEGER,
    result TEXT NOT NULL CHECK (result IN ('verified', 'written', 'failed', 'partly-written')),
    pin_written INTEGER NOT NULL CHECK (pin_written IN (0, 1)),
    before_config BYTEA,
    written_config BYTEA NOT NULL,
    export_text TEXT NOT NULL);

CREATE INDEX IF NOT EXISTS orvo_history_by_unit ON public.orvo_history (serial, written_at);
CREATE INDEX IF NOT EXISTS orvo_history_by_time ON public.orvo_history (written_at);
CREATE INDEX IF NOT EXISTS orvo_history_verified ON public.orvo_history (result, serial, written_at, id);

INSERT INTO public.orvo_history_schema (version)
    SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM public.orvo_history_schema);

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orvo_desk') THEN
        CREATE ROLE orvo_desk NOLOGIN;
    END IF;
END
$$;

GRANT USAGE ON SCHEMA public TO orvo_desk;
GRANT SELECT ON public.orvo_history_schema TO orvo_desk;
GRANT SELECT, INSERT ON public.orvo_history TO orvo_desk;

COMMIT;
